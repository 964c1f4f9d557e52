#pragma once

#include <utility>

#include "engine/ui/layout.h"

namespace engine {
class Label;
}
struct Mode;
class MyNode;
class ScrollableTextBox;
class StatList;
namespace tumbrix {
class Scale9Sprite;
}

// One page of the mode selection's card view: the mode's name, what it is about, the player's
// statistics in it, and either "Play" or, for a locked mode, the offers to buy it or play it once.
class ModeCard : public engine::ui::Layout {
 public:
  // The card fills `size` around `position`; `inset_base` scales the theme's corner insets.
  static ModeCard* create(const engine::Size& size, const engine::Size& inset_base,
                          const engine::Vec2& position, std::pair<int, Mode*> mode);

  int get_number() const { return number; }
  bool is_available() const { return available; }
  engine::Label* get_title() const { return title; }
  ScrollableTextBox* get_description() const { return description; }
  StatList* get_stat_list() const { return stats; }
  // The play button or the locked mode's offers.
  MyNode* get_button() const { return button; }
  tumbrix::Scale9Sprite* get_background() const { return background; }

 protected:
  ModeCard() = default;

 private:
  bool init_card(const engine::Size& size, const engine::Size& inset_base,
                 const engine::Vec2& position, std::pair<int, Mode*> mode);
  bool create_nodes(float spacing);
  bool create_play_button();
  bool create_stat_list();
  void size_nodes(const engine::Size& content_area, float spacing, float gap);
  void position_nodes(const engine::Vec2& position, float spacing, float gap);

  int number = 0;
  Mode* mode = nullptr;
  bool available = false;
  float title_slot_height = 0;
  tumbrix::Scale9Sprite* background = nullptr;
  engine::Label* title = nullptr;
  ScrollableTextBox* description = nullptr;
  StatList* stats = nullptr;
  MyNode* button = nullptr;
};
