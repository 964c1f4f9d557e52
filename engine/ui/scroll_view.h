#pragma once

#include <functional>
#include <vector>

#include "engine/ui/axis_drag.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/scroll_motion.h"

namespace engine {
class ClippingRectangleNode;
class LayerColor;
}  // namespace engine

namespace engine::ui {

class Layout;

// A vertical list window: an inner container taller than the view slides up and down under the
// finger, glides on after a flick and springs back when pulled past an end. Only the view's
// rectangle shows. A tap still reaches the buttons in the container; a drag scrolls and cancels
// their press. With swallowing off, touches also reach whatever lies behind the view.
class ScrollView : public ScrollContainer {
 public:
  enum class EventType {
    ScrollingBegan,  // a drag took hold of the content
    Scrolling,       // the content moved
    ScrollingEnded,  // the finger let go after a drag
    ScrolledToTop,   // the content reached its top end
    ScrolledToBottom,
    BounceTop,  // pulled past the top, the content springs back
    BounceBottom,
  };
  using EventListener = std::function<void(Ref* sender, EventType type)>;

  static ScrollView* create();
  bool init() override;

  // The view's size; the container is never smaller than it.
  void setContentSize(const Size& size) override;
  // The container keeps its top where it was relative to the view's top.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  // Where the list's own nodes go (addChild on the scroll view itself adds decorations).
  Layout* getInnerContainer() const { return inner_; }

  void setBounceEnabled(bool enabled) { motion_.setBounceEnabled(enabled); }
  bool isBounceEnabled() const { return motion_.isBounceEnabled(); }
  void setInertiaScrollEnabled(bool enabled) { motion_.setInertiaEnabled(enabled); }
  bool isInertiaScrollEnabled() const { return motion_.isInertiaEnabled(); }

  // A thin bar at the right edge that shows where the view is while it scrolls, then fades.
  void setScrollBarEnabled(bool enabled);
  bool isScrollBarEnabled() const { return scrollBarEnabled_; }
  void setScrollBarColor(const Color3B& color);
  void setScrollBarWidth(float width);
  void setScrollBarOpacity(std::uint8_t opacity) { scrollBarOpacity_ = opacity; }
  // The bar's node (null while the bar is off).
  LayerColor* getScrollBar() const { return scrollBar_; }

  // How far the content has moved up from its top position (0 at the top; negative while
  // pulled down past the top).
  float getScrolledDistance() const;
  // The greatest scrolled distance: container height less view height.
  float getScrollableDistance() const;
  // 0 at the top, 100 at the bottom.
  float getScrolledPercentVertical() const;
  void jumpToTop();
  void jumpToBottom();
  void jumpToPercentVertical(float percent);
  void scrollToTop(float seconds);
  void scrollToBottom(float seconds);
  void scrollToPercentVertical(float percent, float seconds);
  // True while the content moves: dragged, gliding, springing back or scrolling to a place.
  bool isScrolling() const { return drag_.isDragging() || motion_.isMoving(); }
  bool isDragging() const { return drag_.isDragging(); }
  void stopScroll();

  void addEventListener(const EventListener& listener);

  // Distance a finger must travel before a press becomes a drag.
  static constexpr float kTouchSlop = 10.f;

  void update(float dt) override;

 protected:
  ScrollView() = default;
  bool interceptTouchEvent(TouchEventType phase, Widget* sender, const Vec2& worldPoint) override;

 private:
  float topOffset() const;
  void updateRange();
  void applyOffset(bool silent = false);
  void updateScrollBar(float dt);
  void notify(EventType type);

  ClippingRectangleNode* clipper_ = nullptr;
  Layout* inner_ = nullptr;
  LayerColor* scrollBar_ = nullptr;
  ScrollMotion motion_;
  std::vector<EventListener> listeners_;

  double time_ = 0;
  AxisDrag drag_{kTouchSlop};  // along y
  float shownOffset_ = 0;
  bool atTop_ = true;
  bool atBottom_ = false;

  bool scrollBarEnabled_ = true;
  Color3B scrollBarColor_{52, 65, 87};
  float scrollBarWidth_ = 4.f;
  std::uint8_t scrollBarOpacity_ = 160;
  float scrollBarShowTime_ = 0;
};

}  // namespace engine::ui
