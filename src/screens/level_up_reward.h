#pragma once

#include <string>

#include "ui_kit/my_node.h"

namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine
class CurrencyDisplay;
class TextBox;
class RewardPopup;

// One card of the level-up popup: the level reached, and behind it the coins and the bonuses
// won. Tapping turns the card over and pays; the next card follows.
class LevelUpReward : public MyNode {
 public:
  static LevelUpReward* create(int level, int coins, const std::string& text);
  void update_size() override;
  void update_position() override;

  void set_next(LevelUpReward* card) { next = card; }
  void set_popup(RewardPopup* owner) { popup = owner; }
  // Fades the card's face in.
  void enter();
  // Hands over to the next card, or closes the popup after the last.
  void leave();
  // Pays the card's coins if the player has not yet; true when it paid now.
  bool collect();

  int get_level() const { return level; }
  int get_coins() const { return coins; }
  bool is_collected() const { return collected; }
  LevelUpReward* get_next() const { return next; }
  engine::ui::Button* get_button() const { return button; }

 private:
  LevelUpReward() = default;
  bool init_card(int level, int coins, const std::string& text);
  void turn_over();

  int level = 0;
  int coins = 0;
  bool collected = false;
  engine::Label* level_label = nullptr;
  CurrencyDisplay* coin_display = nullptr;
  TextBox* text_box = nullptr;
  engine::ui::Button* button = nullptr;
  LevelUpReward* next = nullptr;
  RewardPopup* popup = nullptr;
};
