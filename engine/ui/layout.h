#pragma once

#include "engine/ui/widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

// A plain container of a given content size: a page of a page view, a card, a group of
// controls. It claims no touches, so presses reach the controls in it and the views around it.
class Layout : public Widget {
 public:
  static Layout* create();
  static Layout* create(const Size& contentSize);
  bool init() override;

  // A solid colour behind the children, filling the content size; alpha 0 removes it.
  void setBackgroundColor(const Color4B& color);
  void setContentSize(const Size& size) override;

 protected:
  Layout() = default;

 private:
  LayerColor* background_ = nullptr;
};

}  // namespace engine::ui
