# The colour text format and the theme file readers. Their sources are compiled into the target
# so libFuzzer sees their branches. Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target ui_theme_fuzz
#   build/asan/fuzz/ui_theme_fuzz -max_total_time=300 <corpus dir>
tumbrix_add_fuzz(NAME ui_theme_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/ui_theme_fuzz.cpp ${CMAKE_SOURCE_DIR}/src/presentation/color_string.cpp
    ${CMAKE_SOURCE_DIR}/src/presentation/hex_color.cpp
    ${CMAKE_SOURCE_DIR}/src/presentation/theme.cpp ${CMAKE_SOURCE_DIR}/engine/platform/json_reader.cpp
  LIBS tumbrix_engine_platform nlohmann_json::nlohmann_json)
# A theme folder's files read by the theme itself, as the asset manager reads them.
tumbrix_add_fuzz(NAME ui_theme_files_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/ui_theme_files_fuzz.cpp
  LIBS tumbrix_presentation tumbrix_test_support)
