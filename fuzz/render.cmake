# libFuzzer targets for the atlas and bitmap-font readers. Build and run:
#   cmake --preset asan -B build/asan && cmake --build build/asan --target render_plist_fuzz render_bmfont_fuzz
#   build/asan/fuzz/render_plist_fuzz -max_total_time=300 <corpus dir>
# The readers are compiled into each target so libFuzzer sees their branches.
tumbrix_add_fuzz(NAME render_plist_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_plist_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/../engine/render/plist_atlas.cpp
  LIBS pugixml::pugixml)
tumbrix_add_fuzz(NAME render_bmfont_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bmfont_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/../engine/render/bmfont.cpp)
