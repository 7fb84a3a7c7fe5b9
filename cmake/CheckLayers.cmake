# cmake -DSOURCE_ROOT=DIR [-DSTAMP=FILE] -P CheckLayers.cmake
# Only src/platform/backends/sdl and src/app may include SDL; only src/app may include the SDL
# backend; nothing below src/app includes it. Fails with one line per offending include, and
# touches STAMP when every file keeps to its layer.
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_ROOT=<folder holding src/>")
endif()
file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/src/*.h ${SOURCE_ROOT}/src/*.cpp)
list(FILTER files EXCLUDE REGEX "^src/app/|^src/platform/backends/sdl/")
list(SORT files)

set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
set(offences)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_ROOT}/${file} includes REGEX "${include_line}")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "${include_line}.*" "\\1" header "${line}")
    if(header MATCHES "^SDL" OR header MATCHES "^platform/backends/sdl/" OR header MATCHES "^app/")
      list(APPEND offences "  ${file}: #include ${header}")
    endif()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n" text)
  message(FATAL_ERROR "Game code includes what only src/app may (SDL, the SDL backend, the app):\n"
    "${text}\nReach the outside world through the interfaces in src/platform instead.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
