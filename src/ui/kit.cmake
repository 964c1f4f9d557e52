# The screen kit: node and layer base, text and list widgets, controls, popups, banners.
if(TARGET tumbrix_engine_ui)
  add_library(tumbrix_ui_kit STATIC
    ${CMAKE_CURRENT_LIST_DIR}/achievement_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auto_size_text_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/button_extended.cpp
    ${CMAKE_CURRENT_LIST_DIR}/checkbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/currency_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dynamic_currency_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format_with_commas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/info_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/label_animated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/label_animated_effects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layer_functions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_button_checked.cpp
    ${CMAKE_CURRENT_LIST_DIR}/move_log_spiral_to.cpp
    ${CMAKE_CURRENT_LIST_DIR}/move_spiral_to.cpp
    ${CMAKE_CURRENT_LIST_DIR}/my_layer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/my_layer_refreshable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/my_node.cpp
    ${CMAKE_CURRENT_LIST_DIR}/my_slider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/node_vector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pair_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/popup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/progress_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale9_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale9_sprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/score_card.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_hooks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_kit_hooks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrollable_text_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/section.cpp
    ${CMAKE_CURRENT_LIST_DIR}/self_destroying_popup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stat_item.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stat_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tip_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/yes_no_popup.cpp)
  target_include_directories(tumbrix_ui_kit PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tumbrix_ui_kit PUBLIC tumbrix_ui tumbrix_engine_ui tumbrix_progress
    tumbrix_persistence)
  tumbrix_warnings(tumbrix_ui_kit)
endif()
