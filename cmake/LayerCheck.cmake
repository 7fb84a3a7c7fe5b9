# quillora_layer_check(TARGET...): before the targets build, cmake/CheckLayers.cmake reads the
# includes of every source below src/app and fails the build on one that reaches for SDL, the
# SDL backend or the app. It runs again whenever one of those files changes.
function(quillora_layer_check)
  file(GLOB_RECURSE layered CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  list(FILTER layered EXCLUDE REGEX "/src/app/|/src/platform/backends/sdl/")
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${layered} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that game code includes neither SDL nor the app"
    VERBATIM)
  add_custom_target(quillora_layer_check DEPENDS ${stamp})
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} quillora_layer_check)
  endforeach()
endfunction()
