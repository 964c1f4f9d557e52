#pragma once

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The options screen's theme picker: the theme's first block as its picture, its name, and two
// arrows that walk the themes the player owns in the asset manager's order, wrapping at both
// ends. A touch stores and applies the theme at once and has the options screen rebuilt in it.
class ThemeSelector : public MyNode {
 public:
  static ThemeSelector* create(NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;

  // Steps through the owned themes; the step wraps past either end.
  void select_previous();
  void select_next();
  // Shows, stores and applies the theme at the current index.
  void change_theme();

  int get_index() const { return index; }
  int get_theme_id() const { return theme_id; }
  engine::Label* get_title() const { return title; }
  engine::Label* get_name() const { return name; }
  engine::Sprite* get_picture() const { return picture; }
  engine::ui::Button* get_left_arrow() const { return left_arrow; }
  engine::ui::Button* get_right_arrow() const { return right_arrow; }

 protected:
  ThemeSelector() = default;

 private:
  bool build();
  engine::ui::Button* create_arrow(const std::string& key, bool left);
  void show_theme();
  void measure();

  engine::Label* title = nullptr;
  engine::Label* name = nullptr;
  engine::Sprite* picture = nullptr;
  engine::ui::Button* left_arrow = nullptr;
  engine::ui::Button* right_arrow = nullptr;
  int index = 0;
  int theme_id = 0;
};
