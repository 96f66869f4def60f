# The settings survive a restart: a screenshot run of the settings screen plays a script that
# changes them (keys, controller and mouse, at the drawn positions), then a second run on the same
# data folder opens the screen as the first left it, and the store holds every changed value.
#   -DSKIRMISH=exe -DSTORE_VALUES=exe -DSCRIPT=file -DWORK=dir
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/store")
function(run_screen name)
  execute_process(COMMAND "${SKIRMISH}" --screenshot "${WORK}/${name}.png" --frames 40
                          --size 640x360 --scene settings --data-dir "${WORK}/store"
                          --print-screen ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR err MATCHES "before [0-9]+ events of the script")
    message(FATAL_ERROR "the ${name} run failed (${status}):\n${out}\n${err}")
  endif()
  set(${name} "${out}" PARENT_SCOPE)
endfunction()
run_screen(first --input "${SCRIPT}")
run_screen(second)
foreach(shown IN ITEMS "text \"95 %\"" "text \"0.45\"" "text \"100°\"")
  foreach(run IN ITEMS first second)
    if(NOT ${run} MATCHES "${shown}")
      message(FATAL_ERROR "the ${run} run's panel does not show ${shown}:\n${${run}}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND "${STORE_VALUES}" "${WORK}/store" RESULT_VARIABLE status
                OUTPUT_VARIABLE values ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "store_values failed: ${err}")
endif()
foreach(expected IN ITEMS "Sfx=0" "Music=1" "Quality=2" "MasterVolume=0.95" "Senstivity=0.45"
                          "FieldOfView=100" "VSync=1" "Fullscreen=0")
  if(NOT values MATCHES "(^|\n)${expected}")
    message(FATAL_ERROR "the store does not hold ${expected}:\n${values}")
  endif()
endforeach()
message(STATUS "the settings changed in the first run are the second run's")
