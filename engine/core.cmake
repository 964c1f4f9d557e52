# The scene graph, actions, director and input, with the drawing nodes (sprites, labels, solid
# layers, nine-slice, bars, clipping) that put the graph on a renderer. The director hands each
# frame to the render library below; nothing below links back.
add_library(tumbrix_engine_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/core/clipping_rect_node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/label_letter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/layer_color.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/node_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/progress_timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/quad_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/scale9_sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/action_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/color_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/composite_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/ease_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/instant_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/move_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/progress_to.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/rotate_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/scale_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/director.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/frame_stats_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/scheduler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/transition_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input/event_dispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input/event_listener.cpp)
target_link_libraries(tumbrix_engine_core PUBLIC tumbrix_engine_render tumbrix_engine_platform)
tumbrix_warnings(tumbrix_engine_core)
