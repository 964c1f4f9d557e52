# The readers of every file the player owns: the saved game, the JSON documents through their
# managers, the cloud file, and the desktop stand-in's record. The readers are compiled into each
# target so libFuzzer sees their branches. Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target persistence_save_fuzz
#   build/asan/fuzz/persistence_save_fuzz -max_total_time=300 <corpus dir>

# The sources of a game library, as the fuzz targets compile them.
function(_fuzz_sources_of folder out)
  get_target_property(_sources tumbrix_${folder} SOURCES)
  list(TRANSFORM _sources PREPEND ${CMAKE_SOURCE_DIR}/src/${folder}/)
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()
_fuzz_sources_of(persistence _persistence_sources)
_fuzz_sources_of(progress _progress_sources)
_fuzz_sources_of(platform _platform_sources)
list(APPEND _progress_sources ${_platform_sources})

foreach(_name save json preferences)
  tumbrix_add_fuzz(NAME persistence_${_name}_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/persistence_${_name}_fuzz.cpp ${_persistence_sources}
    LIBS tumbrix_engine_platform tumbrix_test_support nlohmann_json::nlohmann_json)
  target_compile_definitions(persistence_${_name}_fuzz PRIVATE
    TUMBRIX_SCRAMBLE_PAD="${TUMBRIX_SCRAMBLE_PAD}")
endforeach()

foreach(_name store achievements google_play cloud)
  tumbrix_add_fuzz(NAME persistence_${_name}_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/persistence_${_name}_fuzz.cpp ${_persistence_sources}
      ${_progress_sources}
    LIBS tumbrix_engine_platform tumbrix_test_support nlohmann_json::nlohmann_json)
  target_compile_definitions(persistence_${_name}_fuzz PRIVATE
    TUMBRIX_SCRAMBLE_PAD="${TUMBRIX_SCRAMBLE_PAD}")
endforeach()
