# The readers of every file the player owns: the saved game, the JSON documents through their
# managers, the cloud file, and the desktop stand-in's record, linked as the game links them (the
# fuzz build instruments every library, so libFuzzer sees their branches). Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target persistence_save_fuzz
#   build/asan/fuzz/persistence_save_fuzz -max_total_time=300 <corpus dir>
foreach(_name save json preferences)
  tumbrix_add_fuzz(NAME persistence_${_name}_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/persistence_${_name}_fuzz.cpp
    LIBS tumbrix_persistence tumbrix_test_support)
endforeach()

foreach(_name store achievements google_play cloud)
  tumbrix_add_fuzz(NAME persistence_${_name}_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/persistence_${_name}_fuzz.cpp
    LIBS tumbrix_progress tumbrix_platform tumbrix_test_support)
endforeach()

# The saved game's consumers: the checks after the checksum and the level built from the record.
tumbrix_add_fuzz(NAME persistence_save_level_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/persistence_save_level_fuzz.cpp
  LIBS tumbrix_test_game)
