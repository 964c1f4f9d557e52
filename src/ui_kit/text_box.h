#pragma once

#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
}

// A fixed-size text area: the text is sized by a line height that follows the player's text size
// setting, and shrinks when it would overflow the box.
class TextBox : public MyNode {
 public:
  static TextBox* create(const std::string& text, bool wrap, NodeVector* out = nullptr);

  void set_values(float width, float height, float line_height);
  void set_values_percentage(float width, float height, float fraction);
  void update_size() override;
  void update_position() override;

  engine::Label* get_label() const { return label; }
  float get_line_height() const { return line_height; }

 protected:
  TextBox() = default;
  bool init_with(engine::Label* text_label, bool wrap);

  engine::Label* label = nullptr;
  float line_height = 0;
};
