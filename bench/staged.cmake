# Fresh boards of the staged modes, which are dealt again until they are fair: the largest ones.
tumbrix_add_bench(NAME staged_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/staged_bench.cpp
  LIBS tumbrix_test_game benchmark::benchmark_main)
