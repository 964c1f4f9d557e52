# The scene graph, actions, director and input: the engine without pixels. Drawing nodes that
# the render area keeps in engine/core are listed by engine/render.cmake.
add_library(tumbrix_engine_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/core/layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/node_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/scene.cpp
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
  ${CMAKE_CURRENT_LIST_DIR}/director/scheduler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/transition_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input/event_dispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input/event_listener.cpp)
target_link_libraries(tumbrix_engine_core PUBLIC tumbrix_engine_platform)
# The director hands frames to the renderer; the render area's fragment comes after this one, so
# the link is resolved when the build is generated.
target_link_libraries(tumbrix_engine_core PRIVATE $<TARGET_NAME_IF_EXISTS:tumbrix_engine_render>)
tumbrix_warnings(tumbrix_engine_core)
