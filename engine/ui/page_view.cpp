/*
 * Lays pages side by side in one inner node and turns them by moving that node sideways, with page
 * i at offset -i times the view's width. Touches come in through interceptTouchEvent(): drag_
 * decides whether a move is a sideways drag, and motion_ holds the offset. On release a target
 * page is chosen and scrollToPage() starts a tween, which update() carries on frame by frame.
 * applyOffset() copies the offset to the node, so it has to follow each change to motion_.
 * current_ is the page shown or being turned to.
 */
#include "engine/ui/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clipping_rect_node.h"
#include "engine/ui/page_indicator.h"

namespace engine::ui {

namespace {
constexpr int kIndicatorZ = 100;
}  // namespace

PageView* PageView::create() {
  auto* view = new PageView();
  return autoreleaseIfInitialised(view, view->init());
}

bool PageView::init() {
  if (!Widget::init()) return false;
  inner_ = Node::create();
  clipper_ = initClippedContent(inner_);
  motion_.setBounceEnabled(true);
  // A released row does not coast; pageAfterRelease() picks the page it stops at.
  motion_.setInertiaEnabled(false);
  return true;
}

// ---- Pages ----

void PageView::addPage(Node* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Node* page, int index) {
  // A page listed twice would be given two slots but could stand only in the second, so repeats
  // are ignored.
  if (page == nullptr || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
  // Keeps the iterator below within the list: -1 inserts at the front, and anything past the end
  // appends.
  index = std::clamp(index, 0, getPageCount());
  inner_->addChild(page);
  pages_.insert(pages_.begin() + index, page);
  layoutPages();
}

void PageView::removePage(Node* page) {
  auto found = std::find(pages_.begin(), pages_.end(), page);
  if (found == pages_.end()) return;
  pages_.erase(found);
  inner_->removeChild(page);
  layoutPages();
}

// An index out of range gives null, which is never in the list, so removePage() then does nothing.
void PageView::removePageAtIndex(int index) { removePage(getPage(index)); }

void PageView::removeAllPages() {
  for (Node* page : pages_) inner_->removeChild(page);
  pages_.clear();
  layoutPages();
}

Node* PageView::getPage(int index) const {
  if (index < 0 || index >= getPageCount()) return nullptr;
  return pages_[index];
}

void PageView::layoutPages() {
  if (inner_ == nullptr) return;  // the engine node sizes itself before init
  const Size& view = getContentSize();
  for (int i = 0; i < getPageCount(); ++i) {
    // Centre the page's box in its slot, whatever its anchor and scale.
    Node* page = pages_[i];
    // Moves the page by the gap between its box's centre and its slot's. In a 300x200 view the
    // slot of page 1 is centred on (450, 100), so a box centred on (50, 50) moves by (400, 50). A
    // second pass finds no gap and moves nothing.
    const Rect box = page->getBoundingBox();
    const Vec2 slotCentre(view.width * (i + 0.5f), view.height * 0.5f);
    page->setPosition(page->getPosition() + slotCentre - Vec2(box.getMidX(), box.getMidY()));
  }
  updateRange();
  // current_ is a position, not a particular page: inserting in front of it brings another page
  // into view. If it was 4 and three pages are left, it becomes 2, and listeners are not told.
  current_ = std::clamp(current_, 0, std::max(0, getPageCount() - 1));
  if (indicator_ != nullptr) {
    indicator_->setPageCount(getPageCount());
    indicator_->setSelectedIndex(current_);
  }
  // During a drag the finger decides the offset, so the row is not pulled from under it; the
  // release settles it on a page.
  if (!drag_.isDragging()) {
    motion_.jumpTo(pageOffset(current_));
    applyOffset();
  }
}

// ---- Turning ----

float PageView::pageOffset(int index) const { return -index * getContentSize().width; }

void PageView::updateRange() {
  // Three pages 300 wide give a range from -600 to 0, with an overshoot limit of 150. Without
  // pages both ends are 0.
  motion_.setRange(pageOffset(std::max(0, getPageCount() - 1)), 0.f);
  motion_.setOvershootLimit(getContentSize().width * 0.5f);
}

void PageView::setCurrent(int index, bool notifyChange) {
  index = std::clamp(index, 0, std::max(0, getPageCount() - 1));
  // The indicator is updated even if the index stays the same, but listeners hear only of a real
  // change. They are called when a turn begins, before the row has arrived.
  if (indicator_ != nullptr) indicator_->setSelectedIndex(index);
  if (index == current_) return;
  current_ = index;
  if (!notifyChange || listeners_.empty()) return;
  // A listener may drop the last outside reference to the view or add another listener. The
  // reference and the copied list keep both valid until the loop is done.
  RefPtr<PageView> keepAlive(this);
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(this, EventType::Turning);
}

// Changes page at once and silently: no event and no tween, and a drag under way is ended.
void PageView::setCurrentPageIndex(int index) {
  setCurrent(index, false);
  drag_.end();
  motion_.jumpTo(pageOffset(current_));
  applyOffset();
}

void PageView::scrollToPage(int index, float seconds) {
  setCurrent(index, true);
  // Uses current_ rather than index, because setCurrent() has clamped it.
  motion_.tweenTo(pageOffset(current_), seconds);
  applyOffset();
}

int PageView::pageAfterRelease() const {
  const float w = getContentSize().width;
  if (getPageCount() == 0 || w <= 0) return 0;
  // How many pages the row moved from the current one, towards the later pages.
  const float rel = motion_.offset() - pageOffset(current_);
  // With a width of 300 and page 1 current, a row let go at -420 has moved -120, so pages is 0.4.
  // Let go at -1020 it is 2.4: whole is 2 and rest is 0.4, and only the rest is weighed below.
  const float pages = -rel / w;
  const int whole = static_cast<int>(std::trunc(pages));
  const float rest = pages - whole;
  const float v = motion_.trackedVelocity(time_);
  int target = current_ + whole;
  // A flick counts only if the finger's speed agrees with the direction the row has moved and the
  // row has gone further than the slop. Leftward speed is negative and leads to later pages.
  const bool flickOn = v <= -turnSpeed_ && rest > 0 && -rel > kTouchSlop;
  const bool flickBack = v >= turnSpeed_ && rest < 0 && rel > kTouchSlop;
  if (rest >= turnDistance_ || flickOn)
    ++target;
  else if (rest <= -turnDistance_ || flickBack)
    --target;
  // May be one before the first page or past the last; setCurrent() clamps it.
  return target;
}

void PageView::update(float dt) {
  // The clock runs even while the row is still, because touches are stamped with it and the
  // release speed is worked out from it.
  time_ += dt;
  if (motion_.isMoving()) {
    motion_.step(dt);
    applyOffset();
  }
}

void PageView::applyOffset() { inner_->setPositionX(motion_.offset()); }

void PageView::addEventListener(const EventListener& listener) {
  if (listener) listeners_.push_back(listener);
}

void PageView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  // Before init() there is no clipper and no inner node to lay out.
  if (clipper_ == nullptr) return;
  clipper_->setClippingRegion(Rect(0, 0, size.width, size.height));
  layoutPages();
  placeIndicator();
}

// ---- Touches ----

bool PageView::interceptTouchEvent(TouchEventType phase, Widget*, const Vec2& worldPoint) {
  if (!isRunning()) return false;
  switch (phase) {
    case TouchEventType::Began:
      drag_.begin(worldPoint.x, worldPoint.y);
      motion_.grab(time_);
      // A press is not claimed yet. The result turns true only once move() has judged the touch to
      // be a drag.
      return false;
    case TouchEventType::Moved:
      // Only a mostly sideways move turns pages; an upright one is left to a scroll view.
      if (!drag_.move(worldPoint.x, worldPoint.y, /*winsTies=*/false)) return false;
      motion_.dragBy(drag_.advance(worldPoint.x), time_);
      applyOffset();
      return true;
    case TouchEventType::Ended:
    case TouchEventType::Canceled: {
      const bool wasDragging = drag_.end();
      if (!wasDragging) {
        // A tap, or a finger that caught a turn in flight: finish the turn under way.
        scrollToPage(current_);
      } else if (phase == TouchEventType::Ended) {
        scrollToPage(pageAfterRelease());
      } else {
        const float w = getContentSize().width;
        // A cancelled drag ignores speed and goes to the nearest page: -420 at a width of 300 is
        // 1.4, so page 1. With no width there is nothing to divide by, and the current page stays.
        scrollToPage(w > 0 ? static_cast<int>(std::lround(-motion_.offset() / w)) : current_);
      }
      return false;
    }
  }
  return false;
}

// ---- Indicator ----

void PageView::setIndicatorEnabled(bool enabled) {
  indicatorEnabled_ = enabled;
  if (!enabled) {
    if (indicator_ != nullptr) indicator_->removeFromParent();
    indicator_ = nullptr;
    return;
  }
  if (indicator_ != nullptr) return;
  indicator_ = PageIndicator::create();
  if (indicator_ == nullptr) return;
  // The settings live in the view, so an indicator that was turned off and on again, or set up
  // before it existed, looks as asked.
  indicator_->setSpaceBetweenDots(indicatorSpace_);
  indicator_->setDotSize(indicatorDotSize_);
  indicator_->setDotColor(indicatorColor_);
  indicator_->setSelectedDotColor(indicatorSelectedColor_);
  indicator_->setDotOpacity(indicatorOpacity_);
  indicator_->setSelectedDotOpacity(indicatorSelectedOpacity_);
  // The count goes first, because setSelectedIndex() clamps to the dots there are; the other way
  // round the index would end up as 0.
  indicator_->setPageCount(getPageCount());
  indicator_->setSelectedIndex(current_);
  addChild(indicator_, kIndicatorZ);
  placeIndicator();
}

void PageView::setIndicatorPositionAsAnchorPoint(const Vec2& fraction) {
  indicatorAnchor_ = fraction;
  // Whichever of the two position setters was called last wins. A fraction follows the view when
  // it is resized, while a fixed position stays put.
  indicatorByAnchor_ = true;
  placeIndicator();
}

void PageView::setIndicatorPosition(const Vec2& position) {
  indicatorPosition_ = position;
  indicatorByAnchor_ = false;
  placeIndicator();
}

Vec2 PageView::getIndicatorPosition() const {
  if (!indicatorByAnchor_) return indicatorPosition_;
  const Size& s = getContentSize();
  // In a 300x200 view the fraction (0.5, 0.1) gives (150, 20).
  return Vec2(s.width * indicatorAnchor_.x, s.height * indicatorAnchor_.y);
}

void PageView::placeIndicator() {
  if (indicator_ != nullptr) indicator_->setPosition(getIndicatorPosition());
}

void PageView::setIndicatorSpaceBetweenIndexNodes(float space) {
  // Stored even without an indicator, as in the setters below, for setIndicatorEnabled() to apply
  // later.
  indicatorSpace_ = space;
  if (indicator_ != nullptr) indicator_->setSpaceBetweenDots(space);
}

void PageView::setIndicatorIndexNodesSize(float diameter) {
  indicatorDotSize_ = diameter;
  if (indicator_ != nullptr) indicator_->setDotSize(diameter);
}

void PageView::setIndicatorIndexNodesColor(const Color3B& color) {
  indicatorColor_ = color;
  if (indicator_ != nullptr) indicator_->setDotColor(color);
}

void PageView::setIndicatorSelectedIndexColor(const Color3B& color) {
  indicatorSelectedColor_ = color;
  if (indicator_ != nullptr) indicator_->setSelectedDotColor(color);
}

void PageView::setIndicatorIndexNodesOpacity(std::uint8_t opacity) {
  indicatorOpacity_ = opacity;
  if (indicator_ != nullptr) indicator_->setDotOpacity(opacity);
}

void PageView::setIndicatorSelectedIndexOpacity(std::uint8_t opacity) {
  indicatorSelectedOpacity_ = opacity;
  if (indicator_ != nullptr) indicator_->setSelectedDotOpacity(opacity);
}

}  // namespace engine::ui
