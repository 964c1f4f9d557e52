# Widgets: buttons, check boxes, sliders, scroll and page views, layouts. They draw through the
# render area's nodes and take touches through the core's dispatcher, so they join once both exist.
set(_ui_needs sprite scale9_sprite progress_timer layer_color clipping_rect_node)
set(_ui_ready TRUE)
foreach(_node ${_ui_needs})
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/core/${_node}.h)
    set(_ui_ready FALSE)
  endif()
endforeach()
if(_ui_ready AND TARGET tumbrix_engine_core AND TARGET tumbrix_engine_render)
  add_library(tumbrix_engine_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ui/axis_drag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/check_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/page_indicator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/page_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/scroll_container.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/scroll_motion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/scroll_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/slider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/widget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/widget_picture.cpp)
  target_link_libraries(tumbrix_engine_ui PUBLIC tumbrix_engine_core tumbrix_engine_render)
  tumbrix_warnings(tumbrix_engine_ui)
endif()
