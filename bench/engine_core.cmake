# The action manager and the frame step of the headless director on a board-sized scene.
tumbrix_add_bench(NAME engine_core_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_core_bench.cpp
  LIBS tumbrix_engine_core)
