#pragma once

#include "engine/ui/widget.h"

namespace engine {
class ClippingRectangleNode;
}

namespace engine::ui {

// Base of the views that move their content under the finger (scroll and page views). They
// clip what they show, watch the touches of the widgets inside them, and handle a press on
// themselves the same way as one on a widget inside: through interceptTouchEvent, so a drag
// that starts on the view's empty space behaves like one that starts on a button in it.
class ScrollContainer : public Widget {
 protected:
  ScrollContainer() = default;
  // Sets a view up during init: anchored at its corner, `content` under a clipping node that it
  // returns (sized later with the view), touchable and updated every frame.
  ClippingRectangleNode* initClippedContent(Node* content);
  bool interceptsDescendantTouches() const override { return true; }
  bool clipsDescendants() const override { return true; }
  bool onPressBegan(const Vec2& worldPoint) override;
  bool onPressMoved(const Vec2& worldPoint) override;
  bool onPressEnded(const Vec2& worldPoint) override;
  void onPressCanceled(const Vec2& worldPoint) override;
};

}  // namespace engine::ui
