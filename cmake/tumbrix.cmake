# Shared helpers for the project's CMake files.

# Warnings are errors on our own code (system headers are exempt through SYSTEM includes).
function(tumbrix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${TUMBRIX_WERROR}>:-Werror>)
endfunction()

# One GoogleTest program; every case runs in its own process so singletons start fresh.
#   tumbrix_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(tumbrix_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${T_NAME} PRIVATE
    TUMBRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TUMBRIX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    TUMBRIX_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  tumbrix_warnings(${T_NAME})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# One Google Benchmark program.
function(tumbrix_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  target_compile_definitions(${B_NAME} PRIVATE TUMBRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TUMBRIX_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  tumbrix_warnings(${B_NAME})
endfunction()

# One libFuzzer target, built with address and undefined-behaviour sanitizers.
function(tumbrix_add_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
endfunction()
