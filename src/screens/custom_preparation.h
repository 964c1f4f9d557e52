#pragma once

#include <string>
#include <utility>
#include <vector>

#include "level/level_data.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/node_vector.h"

namespace tumbrix {
class Checkbox;
}
class MenuButton;
class MySlider;
namespace engine::ui {
class ScrollView;
}

// The custom game's set-up: sliders and check boxes that write one game's numbers and switches,
// then "Play". Every visit starts from the ordinary defaults. In demo form "Play" shows the game
// playing itself for a while instead.
class CustomPreparation : public MyLayer {
 public:
  static CustomPreparation* create(bool demo);

  // The names of the swapping modes, as the slider shows them.
  static std::string swapping_mode_name(int mode);
  // The largest board the sliders offer; a damaged header share counts as none or all.
  static int max_width(float layer_width);
  static int max_height(float layer_height, int header_percentage);

  float pair_box_width() const { return layer_size.width * 0.2f; }

  const LevelData& get_data() const { return data; }
  const LevelBools& get_bools() const { return bools; }
  bool is_demo() const { return demo; }
  const NodeVector& get_widgets() const { return widgets; }
  engine::ui::ScrollView* get_scroll_view() const { return scroll_view; }
  // The widget with this caption (a slider's text before its value), or null.
  MySlider* find_slider(const std::string& caption) const;
  tumbrix::Checkbox* find_checkbox(const std::string& caption) const;
  // Every slider and check box by caption, in screen order.
  const std::vector<std::pair<std::string, MySlider*>>& get_sliders() const { return sliders; }
  const std::vector<std::pair<std::string, tumbrix::Checkbox*>>& get_checkboxes() const {
    return checkboxes;
  }
  MenuButton* get_play_button() const { return play_button; }

  // What "Play" does: a copy of the chosen rules goes to the new game.
  void play();

 protected:
  explicit CustomPreparation(bool demo) : MyLayer(false), demo(demo) {}
  bool init() override;

 private:
  void create_field_sliders();
  void create_timer_stuff();
  void create_move_counting_stuff();
  void create_number_of_types_slider();
  void create_swapping_mode_slider();
  void crate_blocks_to_break_slider();
  void create_checking_mode_checkboxes();
  void create_play_button();
  void layout_widgets();
  void fit_checkbox_labels();

  MySlider* add_slider(const std::string& caption, int* field, int min, int max);
  tumbrix::Checkbox* add_checkbox(const std::string& caption, bool* flag);
  void add_pair(tumbrix::Checkbox* first, tumbrix::Checkbox* second);

  LevelData data;
  LevelBools bools;
  bool demo;
  NodeVector widgets;
  std::vector<std::pair<std::string, MySlider*>> sliders;
  std::vector<std::pair<std::string, tumbrix::Checkbox*>> checkboxes;
  MenuButton* play_button = nullptr;
  engine::ui::ScrollView* scroll_view = nullptr;
};
