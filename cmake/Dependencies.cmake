# Every dependency is a Debian 12 package installed by scripts/setup; nothing is downloaded.

# Bullet: CMake's own find module (the packaged config file is broken), wrapped in a target.
find_package(Bullet MODULE REQUIRED)
add_library(skirmish_bullet INTERFACE)
target_include_directories(skirmish_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(skirmish_bullet INTERFACE ${BULLET_LIBRARIES})
add_library(skirmish::bullet ALIAS skirmish_bullet)

# Recast/Detour ship neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(skirmish_recast INTERFACE)
target_include_directories(skirmish_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(skirmish_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
add_library(skirmish::recast ALIAS skirmish_recast)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
# The device panels' reachability probe: libcurl's multi interface, polled once a frame.
find_package(CURL REQUIRED)
# The preference store saves on a thread of its own.
find_package(Threads REQUIRED)
# GL through libglvnd's libOpenGL (core and ES 3.0 entry points, any context SDL makes).
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

# stb: libstb already holds the implementations, so no *_IMPLEMENTATION is defined anywhere.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(skirmish::stb ALIAS PkgConfig::STB)

# Desktop notifications go over the session D-Bus through sd-bus (libsystemd).
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)

if(SKIRMISH_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(SKIRMISH_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
