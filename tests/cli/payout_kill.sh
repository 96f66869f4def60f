#!/usr/bin/env bash
# A whole match's payout, killed at every call that writes, syncs, renames or removes a file of
# its store: after each kill the store must open as good, and hold either all of the payout or
# none of it, never a part.
#   payout_kill.sh SKIRMISH IO_KILL_SHIM STORE_VALUES WORK
# The match starts from a store one match old (the wallet seeded and a payout already made), so
# the killed run pays into existing balances. It is played once whole, counting its file calls;
# then once per call, killed with SIGKILL just before it.
set -euo pipefail
exe=$1 shim=$2 values=$3 work=$4
match=(--headless --mode tdm --seed 1 --json)
# Saved during play by background saves of their own, not by the payout: a kill may catch them
# at any value in between.
play_time_keys='^(TotalHeadShots|healthKits)='

rm -rf "$work"
mkdir -p "$work"
"$exe" "${match[@]}" --data-dir "$work/start" >/dev/null
cp -r "$work/start" "$work/before"
"$values" "$work/before" >"$work/before.txt"

cp -r "$work/start" "$work/full"
env SKIRMISH_IO_FOLDER="$work/full" SKIRMISH_IO_COUNT="$work/count" LD_PRELOAD="$shim" \
  "$exe" "${match[@]}" --data-dir "$work/full" >"$work/full.json"
"$values" "$work/full" >"$work/full.txt"
calls=$(cat "$work/count")
if ! grep -q '"finished": true' "$work/full.json" || [ "$calls" -lt 3 ]; then
  echo "the match to kill did not finish or wrote nothing ($calls calls)" >&2
  exit 1
fi
# What the payout changes: every key the whole match changed, but the play-time counters.
payout_keys=$(diff <(grep -Ev "$play_time_keys" "$work/before.txt") \
                   <(grep -Ev "$play_time_keys" "$work/full.txt") | grep -c '^>' || true)
if [ "$payout_keys" -lt 3 ]; then
  echo "the whole match changed only $payout_keys keys of its store:" >&2
  diff "$work/before.txt" "$work/full.txt" >&2 || true
  exit 1
fi

# One killed run: its store's values, or why it did not open, in $work/kill-N.txt.
kill_at() {
  local n=$1 dir="$work/kill-$1"
  cp -r "$work/start" "$dir"
  set +e
  env SKIRMISH_IO_FOLDER="$dir" SKIRMISH_IO_KILL_AT="$n" LD_PRELOAD="$shim" \
    "$exe" "${match[@]}" --data-dir "$dir" >/dev/null 2>"$dir.err"
  local status=$?
  set -e
  # A run may make fewer file calls than the counted one (play-time background saves merge when
  # the machine is busy) and end before call n: then it ran whole, and its store must hold the
  # whole payout like any other.
  if [ "$status" -ne 137 ] && [ "$status" -ne 0 ]; then
    echo "kill at call $n of $calls: the run was not killed (exit $status)" >"$dir.txt"
    return
  fi
  "$values" "$dir" >"$dir.txt" 2>&1 || echo "kill at call $n: the store did not open" >>"$dir.txt"
}

jobs_at_once=4
for ((n = 1; n <= calls; n++)); do
  kill_at "$n" &
  if (( n % jobs_at_once == 0 )); then
    wait
  fi
done
wait

failed=0 before=0 paid=0
for ((n = 1; n <= calls; n++)); do
  got=$(grep -Ev "$play_time_keys" "$work/kill-$n.txt" || true)
  if [ "$got" = "$(grep -Ev "$play_time_keys" "$work/before.txt")" ]; then
    before=$((before + 1))
  elif [ "$got" = "$(grep -Ev "$play_time_keys" "$work/full.txt")" ]; then
    paid=$((paid + 1))
  else
    failed=$((failed + 1))
    echo "kill at call $n of $calls: the store holds part of the payout (< before, > after):"
    diff <(grep -Ev "$play_time_keys" "$work/before.txt") <(echo "$got") | sed 's/^/  /' || true
    diff <(echo "$got") <(grep -Ev "$play_time_keys" "$work/full.txt") | sed 's/^/  /' || true
  fi
done
echo "$calls kills across a match of $payout_keys payout keys: $before before the payout," \
     "$paid after it, $failed with part of it"
# Kills on both sides of the payout's commit, or the calls counted were not the payout's.
[ "$failed" -eq 0 ] && [ "$before" -gt 0 ] && [ "$paid" -gt 0 ]
