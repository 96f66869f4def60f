# Plays one headless match twice, each in a process of its own, and requires the same match:
#   cmake -DSKIRMISH=<exe> -DMODE=<mode> -DSEED=<seed> -P replay_across_processes.cmake
# The JSON must agree byte for byte (the event trace's hash with it), except for the "store"
# line, which names each run's own temporary store.
include(${CMAKE_CURRENT_LIST_DIR}/run_skirmish.cmake)
set(args --headless --mode ${MODE} --seed ${SEED} --json)
list(JOIN args " " shown)

function(play_once out_var)
  run_skirmish(out ${args})
  string(REGEX REPLACE "\n[ \t]*\"store\":[^\n]*" "" out "${out}")
  if(NOT out MATCHES "\"hash\": \"[0-9a-f]+\"")
    message(FATAL_ERROR "skirmish ${shown} printed no event-trace hash:\n${out}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

play_once(first)
play_once(second)
if(NOT first STREQUAL second)
  string(REGEX MATCH "\"hash\": \"[0-9a-f]+\"" first_hash "${first}")
  string(REGEX MATCH "\"hash\": \"[0-9a-f]+\"" second_hash "${second}")
  message(FATAL_ERROR "skirmish ${shown} played two different matches (${first_hash} then "
                      "${second_hash}):\n--- first\n${first}\n--- second\n${second}")
endif()
message(STATUS "skirmish ${shown}: the same match twice")
