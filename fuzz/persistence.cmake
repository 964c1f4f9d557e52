# The readers of every file the player owns: the saved game, the JSON documents through their
# managers, the cloud file, and the desktop stand-in's record. The readers are compiled into each
# target so libFuzzer sees their branches. Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target persistence_save_fuzz
#   build/asan/fuzz/persistence_save_fuzz -max_total_time=300 <corpus dir>
set(_persistence_sources
  ${CMAKE_SOURCE_DIR}/src/persistence/scrambling.cpp
  ${CMAKE_SOURCE_DIR}/src/persistence/json_wrapper.cpp
  ${CMAKE_SOURCE_DIR}/src/persistence/preference_manager.cpp
  ${CMAKE_SOURCE_DIR}/src/persistence/save_manager.cpp
  ${CMAKE_SOURCE_DIR}/src/persistence/cloud_save.cpp
  ${CMAKE_SOURCE_DIR}/src/persistence/cloud_save_manager.cpp)
set(_progress_sources
  ${CMAKE_SOURCE_DIR}/src/progress/format_with_commas.cpp
  ${CMAKE_SOURCE_DIR}/src/progress/progress_hooks.cpp
  ${CMAKE_SOURCE_DIR}/src/progress/user_manager.cpp
  ${CMAKE_SOURCE_DIR}/src/progress/store_manager.cpp
  ${CMAKE_SOURCE_DIR}/src/progress/achievement_manager.cpp
  ${CMAKE_SOURCE_DIR}/src/progress/cloud_documents.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/google_play_manager.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/local_google_play_host.cpp)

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
