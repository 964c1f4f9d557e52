# Files, the key-value store, the clock, audio and the application object: the engine's view of
# the machine it runs on. Depends on no other engine area.
add_library(tumbrix_engine_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/platform/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/file_utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/file_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/json_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/key_value_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/sdl_audio.cpp)
target_link_libraries(tumbrix_engine_platform
  PUBLIC nlohmann_json::nlohmann_json Threads::Threads
  PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
tumbrix_warnings(tumbrix_engine_platform)
