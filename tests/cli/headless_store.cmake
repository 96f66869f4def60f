# Runs a headless match (`skirmish --headless --mode knives`) with a home folder of its own and checks which store it used:
#   cmake -DSKIRMISH=<exe> -DWORK=<scratch folder> [-DDATA_DIR=<dir>] -P headless_store.cmake
# Without DATA_DIR the run must say it used a fresh temporary store and leave the home folder's
# save untouched; with it, the run must name and create the store in DATA_DIR.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(args --headless --mode knives --seed 3)
if(DATA_DIR)
  list(APPEND args --data-dir "${DATA_DIR}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_DATA_HOME=${WORK}/home/data
          "${SKIRMISH}" ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "skirmish ${args} exited with ${status}:\n${out}\n${err}")
endif()
if(EXISTS "${WORK}/home/data/skirmish" OR EXISTS "${WORK}/home/.local")
  message(FATAL_ERROR "skirmish ${args} touched the player's save in ${WORK}/home:\n${out}")
endif()
if(DATA_DIR)
  set(expected "store: ${DATA_DIR}/prefs.sqlite3")
  if(NOT EXISTS "${DATA_DIR}/prefs.sqlite3")
    message(FATAL_ERROR "skirmish ${args} did not keep its store in ${DATA_DIR}:\n${out}")
  endif()
else()
  set(expected "store: a fresh temporary store")
endif()
string(FIND "${out}" "${expected}" at)
if(at LESS 0)
  message(FATAL_ERROR "skirmish ${args} did not say \"${expected}\":\n${out}")
endif()
