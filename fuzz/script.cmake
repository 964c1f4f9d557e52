# The desktop program's script reader and command line, the two inputs a user or a test hands it.
# Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target script_fuzz
#   build/asan/fuzz/script_fuzz -max_total_time=300 <corpus dir>
tumbrix_add_fuzz(NAME script_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/script_fuzz.cpp ${CMAKE_SOURCE_DIR}/app/script.cpp
    ${CMAKE_SOURCE_DIR}/app/options.cpp
  LIBS CLI11::CLI11)
target_include_directories(script_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/app)
