# A rendering run plays the match a headless run of the same seed plays: the screenshot mode
# (drawing, sound, the window's own keys) and a headless match stopped after as many frames must
# print the same event trace.
#   cmake -DSKIRMISH=<exe> -DMODE=<mode> -DSEED=<seed> -DFRAMES=<n> -DWORK=<scratch folder>
#         -P screenshot_replays_headless.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_skirmish.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(match --mode ${MODE} --map 0 --seed ${SEED} --frames ${FRAMES})
list(JOIN match " " shown)

function(trace_of out_var)
  run_skirmish(out ${ARGN})
  string(REGEX MATCH "Event trace: [0-9]+ entries, hash [0-9a-f]+" trace "${out}")
  if(NOT trace)
    list(JOIN ARGN " " run)
    message(FATAL_ERROR "skirmish ${run} printed no event trace:\n${out}")
  endif()
  set(${out_var} "${trace}" PARENT_SCOPE)
endfunction()

trace_of(headless --headless ${match})
trace_of(rendered --screenshot "${WORK}/shot.png" --size 160x90 --autopilot ${match})
file(REMOVE_RECURSE "${WORK}")
if(headless MATCHES "Event trace: 0 entries")
  message(FATAL_ERROR "nothing happened in ${FRAMES} frames of ${shown}: compare more frames")
endif()
if(NOT headless STREQUAL rendered)
  message(FATAL_ERROR "${shown}: the headless run says \"${headless}\", the screenshot run "
                      "\"${rendered}\"")
endif()
message(STATUS "${shown}: ${headless} in both")
