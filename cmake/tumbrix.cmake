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

# One fuzz target and its seed corpus, fuzz/corpus/<name>/. With TUMBRIX_FUZZ (the asan preset,
# clang) it is a libFuzzer program; otherwise the same sources link a small driver that calls the
# entry point on every file of the corpus. Either way ctest replays the corpus (FuzzCorpus.<name>),
# so a reader that breaks on a known file fails `make test` without libFuzzer.
function(tumbrix_add_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS;DEFINITIONS;INCLUDES" ${ARGN})
  set(_corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${F_NAME})
  if(TUMBRIX_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    set(_replay ${F_NAME} -runs=0 ${_corpus})
    set(_target ${F_NAME})
  else()
    set(_target ${F_NAME}_replay)
    add_executable(${_target} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    set(_replay ${_target} ${_corpus})
  endif()
  target_link_libraries(${_target} PRIVATE ${F_LIBS})
  target_include_directories(${_target} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz ${F_INCLUDES})
  target_compile_definitions(${_target} PRIVATE ${F_DEFINITIONS})
  tumbrix_warnings(${_target})
  add_test(NAME FuzzCorpus.${F_NAME} COMMAND ${_replay})
  set_tests_properties(FuzzCorpus.${F_NAME} PROPERTIES TIMEOUT 300
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  # `make fuzz` finds every target through this list.
  set_property(GLOBAL APPEND PROPERTY TUMBRIX_FUZZ_TARGETS ${F_NAME})
endfunction()
