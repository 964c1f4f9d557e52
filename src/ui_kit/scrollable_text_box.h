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

// A block of text in its own scrolling window, aligned inside it on both axes. Touches pass
// through to what lies behind, so it can sit over buttons without stealing their taps.
class ScrollableTextBox : public MyNode {
 public:
  enum VerticalAlign { TOP = 0, CENTER = 1, BOTTOM = 2 };
  enum HorizontalAlign { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

  static ScrollableTextBox* create(const std::string& text, float padding_y,
                                   NodeVector* out = nullptr);

  void set_values(float width, float height, float line_height);
  void update_size() override;
  void update_position() override;
  void setString(const std::string& text);
  void set_vertical_align(VerticalAlign align);
  void set_horizontal_align(HorizontalAlign align);
  // Shrinks the text until all of it shows in the box instead of scrolling.
  void set_fit_to_box(bool fit);

  engine::Label* get_label() const { return label; }
  engine::ui::ScrollView* get_scroll_view() const { return scroll_view; }

 protected:
  ScrollableTextBox() = default;
  bool init_box(const std::string& text, float padding_y);
  void shrink_into_box();

  engine::Label* label = nullptr;
  engine::ui::ScrollView* scroll_view = nullptr;
  float line_height = 0;
  VerticalAlign vertical_align = CENTER;
  HorizontalAlign horizontal_align = MIDDLE;
  bool fit_to_box = false;
};
