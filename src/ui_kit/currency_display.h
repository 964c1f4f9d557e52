/*
 * Pairs a picture with a number and keeps the number as an int, so subclasses can do arithmetic on
 * it and then call set_label_string() to bring the text and measured size up to date.
 */
#pragma once

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Sprite;
}
class LabelAnimated;

// A coin picture with an amount next to it, grouped with commas.
class CurrencyDisplay : public MyNode {
 public:
  static CurrencyDisplay* create(int amount, NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;
  void set_label_string();
  int get_currency() const { return amount; }

  LabelAnimated* get_label() const { return label; }
  engine::Sprite* get_sprite() const { return sprite; }

 protected:
  CurrencyDisplay() = default;
  bool init_display(int amount);

  int amount = 0;
  engine::Sprite* sprite = nullptr;
  LabelAnimated* label = nullptr;
};
