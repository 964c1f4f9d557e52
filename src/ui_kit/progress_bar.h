#pragma once

#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// A horizontal bar that fills from the left, optionally with a label under it counting full
// fills (player levels on the game-over screen) or showing the percentage.
class ProgressBar : public MyNode {
 public:
  enum LabelMode { NONE = 0, FULL_FILLS = 1, PERCENTAGE = 2 };

  static ProgressBar* create(float fraction, const std::string& label_prefix = "",
                             LabelMode mode = NONE, int full_fills = 0, NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;

  void update_label();
  void set_percentage(float fraction);
  void set_percentage_100(float percentage);
  void increment_full_fills();
  // One full sweep per whole fill, each ending in a counted fill, then the remainder: a gain of
  // several levels shows every level go by.
  void fill_with_animation(float fraction, int fills);

  float get_percentage() const;
  int get_full_fills() const { return full_fills; }
  engine::ProgressTimer* get_bar() const { return bar; }
  engine::Sprite* get_background() const { return background; }
  // Null in mode NONE.
  engine::Label* get_label() const { return label; }

 protected:
  ProgressBar() = default;
  bool init_progress(engine::Sprite* back, engine::ProgressTimer* timer, float fraction,
                     const std::string& label_prefix, LabelMode label_mode, int fills);

 private:
  engine::Sprite* background = nullptr;
  engine::ProgressTimer* bar = nullptr;
  engine::Label* label = nullptr;
  LabelMode mode = NONE;
  std::string prefix;
  int full_fills = 0;
};
