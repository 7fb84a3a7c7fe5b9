# Precompiled headers: the standard library and the heavy third-party headers are parsed once for
# the whole build instead of once per source file. Two small targets own them, one for the game's
# libraries and tools and one (adding GoogleTest) for the test programs; every other target
# reuses theirs, so each header is compiled once per build, not once per target.
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to build without them.
set(QUILLORA_PCH_HEADERS
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstring> <filesystem>
  <fstream> <functional> <iostream> <map> <memory> <mutex> <optional> <set> <sstream> <span>
  <string> <string_view> <thread> <utility> <vector>
  <nlohmann/json.hpp>)

# Both are compiled with the flags every target gets (and Threads::Threads' ones, which the game's
# libraries pass on), so those targets can reuse them; CMake adds -Winvalid-pch, so a target
# whose flags would make GCC ignore them and parse the text again says so at each source.
file(WRITE ${CMAKE_BINARY_DIR}/quillora_pch.cpp "")
add_library(quillora_pch OBJECT ${CMAKE_BINARY_DIR}/quillora_pch.cpp)
target_link_libraries(quillora_pch PRIVATE Threads::Threads nlohmann_json::nlohmann_json)
target_precompile_headers(quillora_pch PRIVATE ${QUILLORA_PCH_HEADERS})

add_library(quillora_test_pch OBJECT ${CMAKE_BINARY_DIR}/quillora_pch.cpp)
target_compile_options(quillora_test_pch PRIVATE ${QUILLORA_TEST_COMPILE_OPTIONS})
target_link_libraries(quillora_test_pch PRIVATE Threads::Threads nlohmann_json::nlohmann_json
  GTest::gtest GTest::gmock)
target_precompile_headers(quillora_test_pch PRIVATE ${QUILLORA_PCH_HEADERS}
  <gtest/gtest.h> <gmock/gmock.h>)

# quillora_precompile(TARGET...): the targets reuse the game's precompiled headers.
function(quillora_precompile)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM quillora_pch)
  endforeach()
endfunction()

# quillora_precompile_own(TARGET...): the targets compile the same headers themselves, for those
# whose private flags (-pthread, -D_REENTRANT from a library's pkg-config) would make GCC reject
# the shared ones.
function(quillora_precompile_own)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} PRIVATE ${QUILLORA_PCH_HEADERS})
  endforeach()
endfunction()

# quillora_precompile_tests(TARGET...): the test programs reuse the ones with GoogleTest, and get
# the test programs' own compile options, which the shared header was made with.
function(quillora_precompile_tests)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${QUILLORA_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM quillora_test_pch)
  endforeach()
endfunction()

# quillora_precompile_tests_own(TARGET...): the same for test programs with flags of their own.
function(quillora_precompile_tests_own)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${QUILLORA_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${target} PRIVATE ${QUILLORA_PCH_HEADERS} <gtest/gtest.h>)
  endforeach()
endfunction()
