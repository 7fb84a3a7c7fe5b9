# Collects the .cpp files under the given folders. New files are picked up on the next build
# (CONFIGURE_DEPENDS), so adding a source never needs an edit here.
function(quillora_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
