#pragma once

#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
namespace ui {
class ScrollView;
}
}  // namespace engine

// Text that wraps at a width and takes the height it needs; when it needs more than the box
// offers it scrolls inside the box instead of spilling out.
class AutoSizeTextBox : public MyNode {
 public:
  static AutoSizeTextBox* create(const std::string& text, float width, float height, bool shrink,
                                 float line_height, NodeVector* out = nullptr);

  void update_size() override {}
  void update_position() override;

  engine::Label* get_label() const { return label; }
  // Null when the text fits.
  engine::ui::ScrollView* get_scroll_view() const { return scroll_view; }

 protected:
  AutoSizeTextBox() = default;
  bool init_with(engine::Label* text_label, float width, float height, bool shrink,
                 float line_height);

  engine::Label* label = nullptr;
  engine::ui::ScrollView* scroll_view = nullptr;
};
