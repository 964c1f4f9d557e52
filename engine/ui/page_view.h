#pragma once

#include <functional>
#include <vector>

#include "engine/ui/axis_drag.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/scroll_motion.h"

namespace engine {
class ClippingRectangleNode;
}

namespace engine::ui {

class PageIndicator;

// Pages side by side that the finger swipes through, one page in view at a time. A swipe turns
// the page when it travels far enough or fast enough; a short, slow drag lets the page settle
// back. Pulled past the first or last page, the row springs back. Dots show the current page.
// Scroll views on the pages keep their vertical drags; sideways drags turn the pages.
class PageView : public ScrollContainer {
 public:
  enum class EventType { Turning };  // the current page changed after a swipe or a turn
  using EventListener = std::function<void(Ref* sender, EventType type)>;

  static PageView* create();
  bool init() override;

  // Pages are centred in their slot of the view's size, in the order they were added.
  void addPage(Node* page);
  void insertPage(Node* page, int index);
  void removePage(Node* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  int getPageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<Node*>& getPages() const { return pages_; }
  Node* getPage(int index) const;

  int getCurrentPageIndex() const { return current_; }
  // Shows a page at once (clamped to the pages there are); no event.
  void setCurrentPageIndex(int index);
  // Slides to a page (clamped) over `seconds`; an event when the page changes.
  void scrollToPage(int index, float seconds = kTurnDuration);

  void setBounceEnabled(bool enabled) { motion_.setBounceEnabled(enabled); }
  bool isBounceEnabled() const { return motion_.isBounceEnabled(); }
  // A release past this fraction of the page width turns the page (default one half).
  void setTurnDistanceThreshold(float fraction) { turnDistance_ = fraction; }
  float getTurnDistanceThreshold() const { return turnDistance_; }
  // A release faster than this (design units per second) turns the page, however short.
  void setTurnSpeedThreshold(float speed) { turnSpeed_ = speed; }
  float getTurnSpeedThreshold() const { return turnSpeed_; }

  // ---- Page indicator ----
  void setIndicatorEnabled(bool enabled);
  bool isIndicatorEnabled() const { return indicatorEnabled_; }
  // The dots' centre as a fraction of the view's size ((0.5, 0.1) by default).
  void setIndicatorPositionAsAnchorPoint(const Vec2& fraction);
  const Vec2& getIndicatorPositionAsAnchorPoint() const { return indicatorAnchor_; }
  // The dots' centre in the view's own space.
  void setIndicatorPosition(const Vec2& position);
  Vec2 getIndicatorPosition() const;
  void setIndicatorSpaceBetweenIndexNodes(float space);
  void setIndicatorIndexNodesSize(float diameter);
  void setIndicatorIndexNodesColor(const Color3B& color);
  void setIndicatorSelectedIndexColor(const Color3B& color);
  void setIndicatorIndexNodesOpacity(std::uint8_t opacity);
  void setIndicatorSelectedIndexOpacity(std::uint8_t opacity);
  // Null while the indicator is off.
  PageIndicator* getIndicator() const { return indicator_; }

  void addEventListener(const EventListener& listener);

  void setContentSize(const Size& size) override;
  void update(float dt) override;

  static constexpr float kTurnDuration = 0.3f;
  static constexpr float kTouchSlop = 10.f;

 protected:
  PageView() = default;
  bool interceptTouchEvent(TouchEventType phase, Widget* sender, const Vec2& worldPoint) override;

 private:
  float pageOffset(int index) const;
  int pageAfterRelease() const;
  void setCurrent(int index, bool notifyChange);
  void layoutPages();
  void updateRange();
  void applyOffset();
  void placeIndicator();

  ClippingRectangleNode* clipper_ = nullptr;
  Node* inner_ = nullptr;
  PageIndicator* indicator_ = nullptr;
  std::vector<Node*> pages_;  // children of inner_
  std::vector<EventListener> listeners_;
  ScrollMotion motion_;

  int current_ = 0;
  double time_ = 0;
  AxisDrag drag_{kTouchSlop};  // along x
  float turnDistance_ = 0.5f;
  float turnSpeed_ = 500.f;

  bool indicatorEnabled_ = false;
  Vec2 indicatorAnchor_{0.5f, 0.1f};
  bool indicatorByAnchor_ = true;
  Vec2 indicatorPosition_;
  float indicatorSpace_ = 8.f;
  float indicatorDotSize_ = 10.f;
  Color3B indicatorColor_{150, 150, 150};
  Color3B indicatorSelectedColor_{255, 255, 255};
  std::uint8_t indicatorOpacity_ = 255;
  std::uint8_t indicatorSelectedOpacity_ = 255;
};

}  // namespace engine::ui
