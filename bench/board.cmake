# Board rules on the largest boards: line checks, generation, and the fall of a cleared board.
tumbrix_add_bench(NAME board_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/board_bench.cpp
  LIBS tumbrix_board tumbrix_screens tumbrix_test_director benchmark::benchmark_main)
