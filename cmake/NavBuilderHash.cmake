# The navigation mesh cache keys every kept mesh by the builder's source as well: a change to the
# builder makes every kept mesh stale. `root` is the repository's top folder.
function(skirmish_define_nav_builder_hash root)
  set(nav_builder_source ${root}/src/platform/nav/nav_mesh_build.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${nav_builder_source})
  file(SHA256 ${nav_builder_source} nav_builder_hash)
  set_source_files_properties(${root}/src/platform/nav/nav_mesh_cache.cpp PROPERTIES
    COMPILE_DEFINITIONS SKIRMISH_NAV_BUILDER="${nav_builder_hash}")
endfunction()
