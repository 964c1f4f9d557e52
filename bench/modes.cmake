# Whole games at the speed of the headless program: a bot plays Time Attack to its end.
tumbrix_add_bench(NAME modes_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/modes_bench.cpp
  LIBS tumbrix_test_game benchmark::benchmark_main)
