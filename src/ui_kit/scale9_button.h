#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "ui_kit/my_node.h"

namespace engine::ui {
class Button;
}

// A button whose picture keeps its corners at any size: the store's and the mode cards' panels.
class Scale9Button : public MyNode {
 public:
  static Scale9Button* create(const std::string& key);

  void update_size() override;
  void update_position() override;
  void set_insets(float x, float y);
  void set_insets(float v) { set_insets(v, v); }
  void setSwallowTouches(bool swallow);
  void addTouchEventListener(const engine::ui::Widget::TouchEventListener& listener);

  engine::ui::Button* get_button() const { return button; }

 protected:
  Scale9Button() = default;
  bool init_with(engine::ui::Button* nine_slice);

 private:
  engine::ui::Button* button = nullptr;
};
