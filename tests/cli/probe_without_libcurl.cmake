# The connection indicator on a machine whose libcurl cannot be loaded (here a damaged file found
# first on the library path): the menu still opens, and the indicator shows no signal with a
# warning that names the library and why, instead of the game failing to start.
#   cmake -DSKIRMISH=... -DWORK=... -P probe_without_libcurl.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/lib")
file(WRITE "${WORK}/lib/libcurl.so.4" "")
set(ENV{LD_LIBRARY_PATH} "${WORK}/lib")
execute_process(COMMAND "${SKIRMISH}" --screenshot "${WORK}/menu.png" --scene menu --frames 60
                        --size 320x180 --ads off --data-dir "${WORK}/data"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the menu did not open without libcurl (exit ${status}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "warning: ConnectionInfo: no signal: [^\n]*could not load libcurl\\.so\\.4")
  message(FATAL_ERROR "no warning naming libcurl:\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
