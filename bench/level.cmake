# Frames of a running level on the largest custom board, drawn on the software renderer.
tumbrix_add_bench(NAME level_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/level_bench.cpp
  LIBS tumbrix_test_game benchmark::benchmark_main)
