# Rendering and text: renderer back ends, textures and atlases, fonts, and the drawing nodes.
set(_render_sources
  engine/render/asset_path.cpp
  engine/render/bitmap_font.cpp
  engine/render/atlas_packer.cpp
  engine/render/bmfont.cpp
  engine/render/font_atlas.cpp
  engine/render/null_renderer.h
  engine/render/picture_decoder.cpp
  engine/render/plist_atlas.cpp
  engine/render/quad_writer.cpp
  engine/render/render_log.cpp
  engine/render/renderer.cpp
  engine/render/sdl_renderer.cpp
  engine/render/sprite_frame.cpp
  engine/render/sprite_frame_cache.cpp
  engine/render/texture.cpp
  engine/render/texture_cache.cpp
  engine/render/texture_page.cpp
)
# The drawing nodes build on the scene graph, so they join once the core library exists.
if(TARGET tumbrix_engine_core)
  list(APPEND _render_sources
    engine/core/clipping_rect_node.cpp
    engine/core/label.cpp
    engine/core/label_letter.cpp
    engine/core/layer_color.cpp
    engine/core/progress_timer.cpp
    engine/core/scale9_sprite.cpp
    engine/core/sprite.cpp)
endif()
list(TRANSFORM _render_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/../)
add_library(tumbrix_engine_render STATIC ${_render_sources})
target_link_libraries(tumbrix_engine_render PUBLIC PkgConfig::SDL2 PkgConfig::SDL2_IMAGE
  PkgConfig::SDL2_TTF pugixml::pugixml)
foreach(_dep tumbrix_engine_core tumbrix_engine_platform)
  if(TARGET ${_dep})
    target_link_libraries(tumbrix_engine_render PUBLIC ${_dep})
  endif()
endforeach()
tumbrix_warnings(tumbrix_engine_render)

# The file readers alone, without SDL, for the fuzz targets.
add_library(tumbrix_engine_render_readers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/render/bmfont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/plist_atlas.cpp)
target_link_libraries(tumbrix_engine_render_readers PUBLIC pugixml::pugixml)
tumbrix_warnings(tumbrix_engine_render_readers)
