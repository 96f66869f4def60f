# Checks that includes point down the layers: main -> scenes -> game subsystems -> data ->
# platform. Run as
#   cmake -DSOURCE_DIR=<folder holding the layer folders, normally src> -P check_layers.cmake
# It fails, listing every offending line as file:line: include (rule), when
# - a file under platform/ includes anything of ours outside platform/,
# - a file under data/ includes anything of ours outside data/ and platform/,
# - a file outside scenes/ other than main.cpp includes scenes/.
# Includes are read as written ("..." or <...>); a relative one is resolved against the
# including file's folder first.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "check_layers: SOURCE_DIR '${SOURCE_DIR}' is not a folder")
endif()
file(REAL_PATH "${SOURCE_DIR}" root)

# The folders that are ours; an include whose first folder is none of these is a library's.
set(subsystems match ai combat hud player app progress loadout rewards ads props)
set(ours platform data scenes ${subsystems})

file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp")
list(SORT sources)
set(violations "")
set(checked 0)
foreach(source IN LISTS sources)
  math(EXPR checked "${checked} + 1")
  string(REGEX MATCH "^[^/]+" layer "${source}")
  get_filename_component(folder "${source}" DIRECTORY)
  file(STRINGS "${root}/${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    # A relative include ("x.h", "../x.h") names a file beside the includer when one is there.
    if(NOT included MATCHES "^(${ours})/" AND EXISTS "${root}/${folder}/${included}")
      cmake_path(SET resolved NORMALIZE "${folder}/${included}")
      set(included "${resolved}")
    endif()
    string(REGEX MATCH "^[^/]+" target "${included}")
    if(NOT target IN_LIST ours OR NOT included MATCHES "/")
      continue()
    endif()
    set(rule "")
    if(layer STREQUAL "platform" AND NOT target STREQUAL "platform")
      set(rule "platform/ knows nothing of the game")
    elseif(layer STREQUAL "data" AND NOT target MATCHES "^(data|platform)$")
      set(rule "data/ stands on platform/ only")
    elseif(target STREQUAL "scenes" AND NOT layer STREQUAL "scenes"
           AND NOT source STREQUAL "main.cpp")
      set(rule "only main.cpp assembles scenes")
    endif()
    if(rule)
      string(APPEND violations "  ${source}:${number}: ${included} (${rule})\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "check_layers: includes that point up the layers in ${root}:\n"
                      "${violations}")
endif()
message(STATUS "check_layers: ${checked} files in ${root}, every include points down")
