# The colour text format and the theme file readers, linked as the game links them. Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target ui_theme_fuzz
#   build/asan/fuzz/ui_theme_fuzz -max_total_time=300 <corpus dir>
tumbrix_add_fuzz(NAME ui_theme_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/ui_theme_fuzz.cpp
  LIBS tumbrix_presentation)
# A theme folder's files read by the theme itself, as the asset manager reads them.
tumbrix_add_fuzz(NAME ui_theme_files_fuzz
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/ui_theme_files_fuzz.cpp
  LIBS tumbrix_presentation tumbrix_test_support)
