# Drawing cost against raw SDL: `build/default/bench/engine_render_bench`.
tumbrix_add_bench(NAME engine_render_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_render_bench.cpp
  LIBS tumbrix_engine_render tumbrix_engine_core tumbrix_engine_platform tumbrix_test_support)
