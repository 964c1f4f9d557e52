/*
 * Scrolls a container vertically by keeping one offset in motion_ and copying it to the
 * container's y position. Touches, jumps and tweens change the offset; applyOffset then places the
 * container, reports events and refreshes the bar. The offset runs from view height less container
 * height (top of the list) up to 0 (bottom): a 300 high view on a 1000 high container uses -700 to
 * 0. update advances the clock that stamps drag samples, so flick speed is measured in frame time.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clipping_rect_node.h"
#include "engine/core/layer_color.h"
#include "engine/ui/layout.h"

namespace engine::ui {

namespace {

constexpr int kScrollBarZ = 100;
// The bar stays this long after the content stops, then fades over kScrollBarFade.
constexpr float kScrollBarLinger = 0.6f;
constexpr float kScrollBarFade = 0.2f;
constexpr float kScrollBarMargin = 2.f;
constexpr float kScrollBarMinLength = 12.f;

}  // namespace

ScrollView* ScrollView::create() {
  auto* view = new ScrollView();
  return autoreleaseIfInitialised(view, view->init());
}

bool ScrollView::init() {
  if (!Widget::init()) return false;
  inner_ = Layout::create();
  clipper_ = initClippedContent(inner_);
  motion_.setBounceEnabled(true);
  motion_.setInertiaEnabled(true);
  setScrollBarEnabled(true);
  return true;
}

// The scrolled distance is read before the size changes, since the top offset depends on both
// heights. With a 1000 high container scrolled by 200, growing the view from 300 to 400 moves the
// offset from -500 to -400. A pull past the top is dropped, and jumpTo clamps at the bottom.
void ScrollView::setContentSize(const Size& size) {
  const float distance = inner_ != nullptr ? getScrolledDistance() : 0.f;
  Widget::setContentSize(size);
  if (inner_ == nullptr) return;  // the engine node sizes itself before init
  clipper_->setClippingRegion(Rect(0, 0, size.width, size.height));
  const Size& in = inner_->getContentSize();
  inner_->setContentSize(Size(std::max(in.width, size.width), std::max(in.height, size.height)));
  updateRange();
  motion_.jumpTo(topOffset() + std::max(0.f, distance));
  applyOffset(true);
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const float distance = getScrolledDistance();
  const Size& view = getContentSize();
  inner_->setContentSize(
      Size(std::max(size.width, view.width), std::max(size.height, view.height)));
  updateRange();
  motion_.jumpTo(topOffset() + std::max(0.f, distance));
  applyOffset(true);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

float ScrollView::topOffset() const {
  return getContentSize().height - inner_->getContentSize().height;
}

void ScrollView::updateRange() {
  motion_.setRange(topOffset(), 0.f);
  motion_.setOvershootLimit(getContentSize().height * 0.5f);
}

float ScrollView::getScrolledDistance() const { return motion_.offset() - topOffset(); }

float ScrollView::getScrollableDistance() const { return -topOffset(); }

// Leaves the 0 to 100 span while the content is pulled past an end; a list that fits gives 0.
float ScrollView::getScrolledPercentVertical() const {
  const float range = getScrollableDistance();
  return range > 0 ? getScrolledDistance() / range * 100.f : 0.f;
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }

// A percentage outside 0 to 100 lands on the nearer end, as jumpTo clamps. With 700 to scroll, 25
// gives -700 + 175 = -525.
void ScrollView::jumpToPercentVertical(float percent) {
  drag_.end();
  motion_.jumpTo(topOffset() + getScrollableDistance() * percent / 100.f);
  applyOffset();
}

void ScrollView::scrollToTop(float seconds) { scrollToPercentVertical(0, seconds); }
void ScrollView::scrollToBottom(float seconds) { scrollToPercentVertical(100, seconds); }

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
  motion_.tweenTo(topOffset() + getScrollableDistance() * percent / 100.f, seconds);
  // With zero seconds the tween lands at once and nothing is left moving, so update would not
  // place the container.
  applyOffset();
}

// Content stopped beyond an end snaps to that end, because jumpTo clamps.
void ScrollView::stopScroll() {
  motion_.jumpTo(motion_.offset());
  applyOffset();
}

void ScrollView::addEventListener(const EventListener& listener) {
  if (listener) listeners_.push_back(listener);
}

void ScrollView::notify(EventType type) {
  if (listeners_.empty()) return;
  // A listener may release the view or add another listener; the extra reference and the copied
  // list keep this loop valid, and a new listener hears the next event.
  RefPtr<ScrollView> keepAlive(this);
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(this, type);
}

void ScrollView::update(float dt) {
  time_ += dt;
  if (motion_.isMoving()) {
    motion_.step(dt);
    applyOffset();
  }
  updateScrollBar(dt);
}

void ScrollView::applyOffset(bool silent) {
  const float y = motion_.offset();
  inner_->setPositionY(y);
  if (silent) {
    // A change of size is not a scroll: no events, no scroll bar.
    shownOffset_ = y;
    // Recording the ends here keeps the next real scroll from reporting an end that the resize
    // already reached.
    atTop_ = y <= motion_.lower();
    atBottom_ = y >= motion_.upper() && getScrollableDistance() > 0;
    updateScrollBar(0);
    return;
  }
  if (y != shownOffset_) {
    shownOffset_ = y;
    scrollBarShowTime_ = kScrollBarLinger + kScrollBarFade;
    notify(EventType::Scrolling);
  }
  // The end events mark arrival, so staying at an end or pulling further sends no more. A list
  // that fits reports no bottom.
  const bool top = y <= motion_.lower();
  const bool bottom = y >= motion_.upper() && getScrollableDistance() > 0;
  if (top && !atTop_) notify(EventType::ScrolledToTop);
  if (bottom && !atBottom_) notify(EventType::ScrolledToBottom);
  atTop_ = top;
  atBottom_ = bottom;
  updateScrollBar(0);
}

bool ScrollView::interceptTouchEvent(TouchEventType phase, Widget*, const Vec2& worldPoint) {
  if (!isRunning()) return false;
  switch (phase) {
    case TouchEventType::Began:
      drag_.begin(worldPoint.y, worldPoint.x);
      // Grabbing stops a glide or spring-back, so a touch holds moving content still.
      motion_.grab(time_);
      return false;
    case TouchEventType::Moved: {
      // Only a mostly vertical move is a scroll; a sideways one is left to a page view.
      const bool wasDragging = drag_.isDragging();
      if (!drag_.move(worldPoint.y, worldPoint.x, /*winsTies=*/true)) return false;
      if (!wasDragging) notify(EventType::ScrollingBegan);
      motion_.dragBy(drag_.advance(worldPoint.y), time_);
      applyOffset();
      return true;
    }
    case TouchEventType::Ended:
    case TouchEventType::Canceled: {
      const bool wasDragging = drag_.end();
      if (motion_.isOutOfRange())
        notify(motion_.offset() < motion_.lower() ? EventType::BounceTop : EventType::BounceBottom);
      // Needed after a plain tap too: the press halted any spring-back, and release starts it
      // again if the content is still past an end.
      motion_.release(time_);
      if (wasDragging) notify(EventType::ScrollingEnded);
      return false;
    }
  }
  return false;
}

void ScrollView::setScrollBarEnabled(bool enabled) {
  scrollBarEnabled_ = enabled;
  if (!enabled) {
    if (scrollBar_ != nullptr) scrollBar_->removeFromParent();
    // Once off its parent the node may be freed, so the pointer is cleared; the other methods take
    // null as no bar.
    scrollBar_ = nullptr;
    return;
  }
  if (scrollBar_ != nullptr) return;
  scrollBar_ = LayerColor::create(Color4B(scrollBarColor_, 255), scrollBarWidth_, 0);
  // Starts transparent; applyOffset grants it show time when the content next moves.
  scrollBar_->setOpacity(0);
  addChild(scrollBar_, kScrollBarZ);
  updateScrollBar(0);
}

void ScrollView::setScrollBarColor(const Color3B& color) {
  scrollBarColor_ = color;
  if (scrollBar_ != nullptr) scrollBar_->setColor(color);
}

void ScrollView::setScrollBarWidth(float width) {
  scrollBarWidth_ = width;
  updateScrollBar(0);
}

void ScrollView::updateScrollBar(float dt) {
  if (scrollBar_ == nullptr || inner_ == nullptr) return;
  const Size& view = getContentSize();
  const float range = getScrollableDistance();
  // Leaving here also keeps the division by range below from meeting zero.
  if (range <= 0 || view.height <= 2 * kScrollBarMargin) {
    scrollBar_->setVisible(false);
    return;
  }
  // The countdown waits during a drag, so a list held still under the finger keeps its bar.
  if (!drag_.isDragging()) scrollBarShowTime_ = std::max(0.f, scrollBarShowTime_ - dt);
  const float track = view.height - 2 * kScrollBarMargin;
  // The bar takes the same share of the track as the view does of the container: 296 * 300 / 1000
  // = 88.8. The lower bound is cut to the track because std::clamp needs ordered bounds, even in a
  // very short view.
  const float full = std::clamp(track * view.height / getInnerContainerSize().height,
                                std::min(kScrollBarMinLength, track), track);
  const float distance = getScrolledDistance();
  // Pulled past an end, the bar shrinks against that end.
  const float overshoot = distance < 0 ? -distance : std::max(0.f, distance - range);
  // Pulled 50 past an end, a bar of 88.8 shrinks to 38.8; it stops shrinking at a quarter, 22.2.
  const float length = std::max(full * 0.25f, full - overshoot);
  const float fraction = std::clamp(distance / range, 0.f, 1.f);
  const float top = view.height - kScrollBarMargin - fraction * (track - full);
  // Past the bottom the bar sits on the track's foot; otherwise it hangs from its top.
  const float y = distance > range ? kScrollBarMargin : top - length;
  scrollBar_->setContentSize(Size(scrollBarWidth_, length));
  scrollBar_->setPosition(Vec2(view.width - kScrollBarMargin - scrollBarWidth_, y));
  scrollBar_->setVisible(true);
  // Opacity stays full until 0.2 seconds remain; with 0.1 left, 160 becomes 80.
  const float fade = std::min(1.f, scrollBarShowTime_ / kScrollBarFade);
  scrollBar_->setOpacity(static_cast<std::uint8_t>(scrollBarOpacity_ * fade));
}

}  // namespace engine::ui
