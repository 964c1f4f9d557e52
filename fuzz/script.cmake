# The desktop program's script reader and command line, the two inputs a user or a test hands it.
# Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target script_fuzz
#   build/asan/fuzz/script_fuzz -max_total_time=300 <corpus dir>
tumbrix_add_fuzz(NAME script_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/script_fuzz.cpp
  LIBS tumbrix_app)
# Scripts carried out by the driver on the headless game.
tumbrix_add_fuzz(NAME script_run_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/script_run_fuzz.cpp
  LIBS tumbrix_app tumbrix_test_game)
