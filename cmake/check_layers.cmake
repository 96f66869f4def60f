# Checks that includes point down the layers: main -> scenes -> game subsystems -> data ->
# platform. Run as
#   cmake -DSOURCE_DIR=<folder holding the layer folders, normally src> -P check_layers.cmake
# The files at the folder's root (main.cpp and what it alone uses) are the top layer. It fails,
# listing every offending line as file:line: include (rule), when
# - a file under platform/ includes anything of ours outside platform/,
# - a file under data/ includes anything of ours outside data/ and platform/,
# - a file outside scenes/ and the root includes scenes/,
# - a file in any folder includes a file at the root.
# Includes are read as written ("..." or <...>); one that does not start with a folder of ours
# is resolved against the including file's folder first, as the compiler does.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "check_layers: SOURCE_DIR '${SOURCE_DIR}' is not a folder")
endif()
file(REAL_PATH "${SOURCE_DIR}" root)

# The folders that are ours; an include whose first folder is none of these is a library's.
set(subsystems match ai combat hud player app progress loadout rewards ads props)
set(ours platform data scenes ${subsystems})
# As a regular expression the list must read as alternatives, not as one name with semicolons.
list(JOIN ours "|" ours_pattern)

file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp")
list(SORT sources)
set(violations "")
set(checked 0)
set(followed 0)
foreach(source IN LISTS sources)
  math(EXPR checked "${checked} + 1")
  # A file at the root has no folder, and so no layer name: it is the top.
  get_filename_component(folder "${source}" DIRECTORY)
  if(folder STREQUAL "")
    set(layer "")
  else()
    string(REGEX MATCH "^[^/]+" layer "${source}")
  endif()
  file(STRINGS "${root}/${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    # A relative include ("x.h", "../x.h") names a file beside the includer when one is there.
    # Joining with cmake_path keeps a root file's includes relative to the root (a plain
    # "${folder}/x.h" would make them absolute, and so no file of ours).
    if(NOT included MATCHES "^(${ours_pattern})/")
      cmake_path(APPEND folder "${included}" OUTPUT_VARIABLE beside)
      cmake_path(NORMAL_PATH beside)
      if(EXISTS "${root}/${beside}")
        set(included "${beside}")
      endif()
    endif()
    if(included MATCHES "/")
      string(REGEX MATCH "^[^/]+" target "${included}")
      if(NOT target IN_LIST ours)
        continue()
      endif()
    elseif(EXISTS "${root}/${included}" AND NOT IS_DIRECTORY "${root}/${included}")
      set(target "")
    else()
      continue()  # a library's header, such as <cstdio>
    endif()
    math(EXPR followed "${followed} + 1")
    set(rule "")
    if(layer STREQUAL "")
      # Nothing is above the top layer: the root may include anything of ours.
    elseif(target STREQUAL "")
      set(rule "the root's files are the top layer")
    elseif(layer STREQUAL "platform" AND NOT target STREQUAL "platform")
      set(rule "platform/ knows nothing of the game")
    elseif(layer STREQUAL "data" AND NOT target MATCHES "^(data|platform)$")
      set(rule "data/ stands on platform/ only")
    elseif(target STREQUAL "scenes" AND NOT layer STREQUAL "scenes")
      set(rule "only the root's files assemble scenes")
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
message(STATUS "check_layers: ${checked} files and ${followed} includes of ours in ${root}, "
               "every include points down")
