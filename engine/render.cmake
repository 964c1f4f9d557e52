# Rendering and text: renderer back ends, textures and atlases, fonts. It knows nothing of the
# scene graph; the drawing nodes in engine/core write quads into it.
add_library(tumbrix_engine_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/render/asset_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/bitmap_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/atlas_packer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/bmfont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/font_atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/null_renderer.h
  ${CMAKE_CURRENT_LIST_DIR}/render/picture_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/plist_atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/render_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/sdl_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/sprite_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/sprite_frame_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/texture_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/texture_page.cpp)
target_link_libraries(tumbrix_engine_render PUBLIC PkgConfig::SDL2 PkgConfig::SDL2_IMAGE
  PkgConfig::SDL2_TTF pugixml::pugixml tumbrix_engine_platform)
tumbrix_warnings(tumbrix_engine_render)

# The file readers alone, without SDL, for the fuzz targets.
add_library(tumbrix_engine_render_readers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/render/bmfont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/plist_atlas.cpp)
target_link_libraries(tumbrix_engine_render_readers PUBLIC pugixml::pugixml)
tumbrix_warnings(tumbrix_engine_render_readers)
