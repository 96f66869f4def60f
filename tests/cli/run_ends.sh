#!/usr/bin/env bash
# How a run that cannot finish ends: never with a report or picture of what did not happen, and
# never leaving behind what it made for itself.
#   run_ends.sh SKIRMISH IO_KILL_SHIM WORK CASE
# CASE is one of:
#   signal-headless-INT|TERM    a headless match stopped by the signal: no report, the signal's
#                               exit status, its temporary store removed
#   signal-screenshot-INT|TERM  a screenshot run stopped by it: no "screenshot:" line, no picture
#   full-disk-N                 the picture's folder full from its Nth file call on: an error
#                               naming the file, exit 1, the old picture untouched, no leftovers
#   bad-asset-headless|screenshot  "{}" as wallet.json: the loader's message and exit 2 at once
set -euo pipefail
exe=$1 shim=$2 work=$3 case=$4
rm -rf "$work"
mkdir -p "$work/tmp"
shot="$work/pictures/shot.png"
mkdir -p "$work/pictures"
screenshot=(--screenshot "$shot" --size 160x90)
fail() {
  echo "$case: $*" >&2
  echo "--- stdout" >&2; cat "$work/out" >&2 || true
  echo "--- stderr" >&2; cat "$work/err" >&2 || true
  exit 1
}
# Waits (up to a minute) until the run has made its store: it is well under way then, and the
# match it plays lasts far longer than the signal takes to arrive.
wait_for_store() {
  for _ in $(seq 600); do
    if compgen -G "$1" >/dev/null; then
      return 0
    fi
    sleep 0.1
  done
  fail "no store appeared at $1"
}

case "$case" in
  signal-*)
    signal=${case##*-}
    set -m  # the run's own process group: a script's background job would ignore SIGINT
    if [[ "$case" == signal-headless-* ]]; then
      TMPDIR="$work/tmp" "$exe" --headless --mode tdm --seed 1 >"$work/out" 2>"$work/err" &
      pid=$!
      wait_for_store "$work/tmp/skirmish-run-*/prefs.sqlite3"
    else
      "$exe" "${screenshot[@]}" --frames 100000 --data-dir "$work/data" \
        >"$work/out" 2>"$work/err" &
      pid=$!
      wait_for_store "$work/data/prefs.sqlite3"
    fi
    kill -s "$signal" "$pid"
    set +e
    wait "$pid"
    status=$?
    set -e
    expected=$((128 + $(kill -l "$signal")))
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
    grep -q "stopped by SIG$signal" "$work/err" || fail "no message naming SIG$signal"
    if grep -qE '^(Match|screenshot):' "$work/out"; then
      fail "a report of a run that did not finish"
    fi
    [ -z "$(ls -A "$work/tmp")" ] || fail "left behind in TMPDIR: $(ls -A "$work/tmp")"
    [ -z "$(ls -A "$work/pictures")" ] || fail "a picture was left: $(ls -A "$work/pictures")"
    ;;
  full-disk-*)
    echo "the old picture" >"$shot"
    set +e
    env SKIRMISH_IO_FOLDER="$work/pictures" SKIRMISH_IO_FULL_AT="${case##*-}" LD_PRELOAD="$shim" \
      "$exe" "${screenshot[@]}" --frames 30 --data-dir "$work/data" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    grep -q "cannot save the screenshot.*No space left on device" "$work/err" ||
      fail "no message naming the full disk"
    grep -qF "$work/pictures/" "$work/err" || fail "the message names no file"
    if grep -q '^screenshot:' "$work/out"; then
      fail "reported as taken"
    fi
    [ "$(cat "$shot")" = "the old picture" ] || fail "the old picture was changed"
    [ "$(ls -A "$work/pictures")" = "shot.png" ] || fail "left: $(ls -A "$work/pictures")"
    ;;
  bad-asset-*)
    assets=$(cd "$(dirname "$0")/../../assets" && pwd)
    cp -r "$assets" "$work/assets"
    echo '{}' >"$work/assets/wallet.json"
    if [ "$case" = bad-asset-headless ]; then
      run=(--headless --mode tdm --seed 1 --data-dir "$work/data")
    else
      run=("${screenshot[@]}" --frames 3000 --data-dir "$work/data")
    fi
    set +e
    # A fake match would idle for an hour of game time: give it far less than that takes.
    SKIRMISH_ASSETS="$work/assets" timeout 60 "$exe" "${run[@]}" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "exit status $status, expected 2"
    grep -q "^skirmish: .*wallet.json: _CoinDefaultValue: is required but missing" "$work/err" ||
      fail "no message from the loader naming the file and field"
    if grep -qE '^(Match|Winner|screenshot):' "$work/out"; then
      fail "a report of a match that was never played"
    fi
    [ -z "$(ls -A "$work/pictures")" ] || fail "a picture was left: $(ls -A "$work/pictures")"
    ;;
  missing-sound)
    # A clip the bots' guns name, gone: the match must not be played silently without it.
    assets=$(cd "$(dirname "$0")/../../assets" && pwd)
    cp -r "$assets" "$work/assets"
    rm "$work/assets/sounds/rifle_shot.ogg"
    set +e
    SKIRMISH_ASSETS="$work/assets" timeout 60 "$exe" --headless --mode tdm --seed 1 \
      --data-dir "$work/data" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "exit status $status, expected 2"
    grep -qF "skirmish: sound file $work/assets/sounds/rifle_shot.ogg: cannot be opened" \
      "$work/err" || fail "no message naming the missing sound file"
    ;;
  *)
    echo "run_ends.sh: unknown case '$case'" >&2
    exit 2
    ;;
esac
