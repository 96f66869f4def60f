# Plays the real executable as a person would: a screenshot run under SDL's offscreen driver with
# an input script (keys and clicks through SDL's event queue), then reads the last picture for
# what matters: the texts and buttons it shows (--print-screen, from the widgets the renderer
# drew) and, with REGION, the mean colour of a part of the picture.
#   -DSKIRMISH=exe -DSCRIPT=file -DFRAMES=N -DWORK=dir [-DARGS=a;b] [-DEXPECT=re;re]
#   [-DREJECT=re;re] [-DREGION=x0;y0;x1;y1;rule] (fractions of the picture; rule: dark or lit)
#   [-DPICTURE=region_check exe]
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/run_skirmish.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/store")
set(picture "${WORK}/last.png")
execute_process(COMMAND "${SKIRMISH}" --screenshot "${picture}" --frames ${FRAMES} --size 640x360
                        --data-dir "${WORK}/store" --input "${SCRIPT}" --print-screen ${ARGS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE "${WORK}/stdout.txt" "${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "skirmish exited with ${status}:\n${out}\n${err}")
endif()
if(err MATCHES "before [0-9]+ events of the script")
  message(FATAL_ERROR "the run ended before the script did:\n${err}")
endif()
foreach(expected IN LISTS EXPECT)
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "the last picture (${picture}) does not show '${expected}'; it shows:\n${out}")
  endif()
endforeach()
foreach(rejected IN LISTS REJECT)
  if(out MATCHES "${rejected}")
    message(FATAL_ERROR "the last picture (${picture}) still shows '${rejected}':\n${out}")
  endif()
endforeach()
if(REGION)
  execute_process(COMMAND "${PICTURE}" "${picture}" ${REGION}
                  RESULT_VARIABLE status OUTPUT_VARIABLE region_out ERROR_VARIABLE region_err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${region_out}${region_err}")
  endif()
endif()
message(STATUS "played ${SCRIPT} for ${FRAMES} frames: the picture shows what it should")
