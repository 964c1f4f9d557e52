# Widgets: buttons, check boxes, sliders, scroll and page views, layouts. They draw through the
# core's drawing nodes and take touches through its dispatcher.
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
target_link_libraries(tumbrix_engine_ui PUBLIC tumbrix_engine_core)
tumbrix_warnings(tumbrix_engine_ui)
