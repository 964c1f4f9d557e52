# libFuzzer targets for the atlas and bitmap-font readers. Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target render_plist_fuzz render_bmfont_fuzz
#   build/asan/fuzz/render_plist_fuzz -max_total_time=300 <corpus dir>
# The readers are compiled into each target so libFuzzer sees their branches.
tumbrix_add_fuzz(NAME render_plist_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_plist_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/../engine/render/plist_atlas.cpp
  LIBS pugixml::pugixml)
tumbrix_add_fuzz(NAME render_bmfont_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bmfont_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/../engine/render/bmfont.cpp)
# The readers behind the texture cache and the labels, linked as the game links them.
tumbrix_add_fuzz(NAME render_picture_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_picture_fuzz.cpp
  LIBS tumbrix_engine_render tumbrix_test_support PkgConfig::SDL2)
tumbrix_add_fuzz(NAME render_ttf_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_ttf_fuzz.cpp
  LIBS tumbrix_engine_render tumbrix_test_support)
tumbrix_add_fuzz(NAME render_bitmap_font_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bitmap_font_fuzz.cpp
  LIBS tumbrix_engine_render tumbrix_test_support)
