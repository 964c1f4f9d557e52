# Start-up cost of the asset manager with all five themes, and of a theme switch.
tumbrix_add_bench(NAME ui_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/ui_bench.cpp LIBS tumbrix_presentation
  tumbrix_test_support)
