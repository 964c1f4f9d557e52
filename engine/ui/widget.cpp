/*
 * Turns touches into presses and settles who gets them, a widget or the containers around it. The
 * listener made in init calls listenerBegan, which collects the watching containers; deliver then
 * passes a phase to the widget's own onPress hooks, while it still owns the touch, and after that
 * to the watchers. A claim goes to takeOver, an end to finishTouch. touchActive_, ownsTouch_,
 * interceptors_ and the containers' watchingTouch_ flags describe one touch and have to change
 * together. Handlers may cancel the touch or remove the widget in mid-delivery, so deliver checks
 * the state again after they run.
 */
#include "engine/ui/widget.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"

namespace engine::ui {

namespace {

// Tag of the zoom action, so a new press replaces a zoom still running.
constexpr int kZoomActionTag = 0x7a00;
constexpr float kZoomDuration = 0.05f;

bool visibleUpToRoot(const Node* node) {
  for (; node != nullptr; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

}  // namespace

Widget* Widget::create() {
  auto* widget = new Widget();
  return autoreleaseIfInitialised(widget, widget->init());
}

Widget::Widget() = default;

Widget::~Widget() {
  // A container left flagged as watching would refuse its own touches from then on.
  for (auto& w : interceptors_) w->watchingTouch_ = false;
  if (listener_ != nullptr) listener_->release();
}

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();
  listener_->setSwallowTouches(swallowTouches_);
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    return listenerBegan(touch->getLocation());
  };
  listener_->onTouchMoved = [this](Touch* touch, Event*) {
    // A press can end early through cancelTouch while the dispatcher still sends later phases;
    // touchActive_ filters those out.
    if (touchActive_) deliver(TouchEventType::Moved, touch->getLocation());
  };
  listener_->onTouchEnded = [this](Touch* touch, Event*) {
    if (touchActive_) deliver(TouchEventType::Ended, touch->getLocation());
  };
  listener_->onTouchCancelled = [this](Touch* touch, Event*) {
    if (touchActive_) deliver(TouchEventType::Canceled, touch->getLocation());
  };
  return true;
}

void Widget::onEnter() {
  Node::onEnter();
  // Registered on entry rather than at creation: a clean-up on removal drops the listener, and a
  // widget moved to another screen must still answer touches there.
  if (!listener_->isRegistered())
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                          this);
}

void Widget::onExit() {
  abandonTouch();
  Node::onExit();
}

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!enabled) cancelTouch();
}

void Widget::setSwallowTouches(bool swallow) {
  swallowTouches_ = swallow;
  listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // enabled_ is already false here, so a look refreshed during the cancel is the disabled one.
  if (!enabled) cancelTouch();
  onPressStateChanged();
}

void Widget::addTouchEventListener(const TouchEventListener& listener) {
  if (listener) touchListeners_.push_back(listener);
}

void Widget::addClickEventListener(const ClickEventListener& listener) {
  if (listener) clickListeners_.push_back(listener);
}

void Widget::setCustomTouchArea(float a, float b) {
  hasCustomArea_ = true;
  customAreaA_ = a;
  customAreaB_ = b;
}

Rect Widget::getTouchArea() const {
  const Size& s = getContentSize();
  if (!hasCustomArea_) return Rect(0, 0, s.width, s.height);
  const float w = customAreaA_ * s.width;
  const float h = customAreaB_ * s.height;
  // Centres the area on the widget: a 100 x 40 widget with factors 1.5 and 2 gets a 150 x 80
  // rectangle starting at (-25, -20).
  return Rect(-(w - s.width) * 0.5f, -(h - s.height) * 0.5f, w, h);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  return getTouchArea().containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isShownByClippingAncestors(const Vec2& worldPoint) const {
  for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
    auto* w = dynamic_cast<Widget*>(n);
    if (w == nullptr || !w->clipsDescendants()) continue;
    const Size& s = w->getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(w->convertToNodeSpace(worldPoint)))
      return false;
  }
  return true;
}

bool Widget::canClaim(const Vec2& worldPoint) const {
  // touchActive_ turns a second finger away, and watchingTouch_ keeps a container off a touch that
  // one of its descendants has claimed.
  return touchEnabled_ && enabled_ && isRunning() && !watchingTouch_ && !touchActive_ &&
         visibleUpToRoot(this) && hitTest(worldPoint) && isShownByClippingAncestors(worldPoint);
}

bool Widget::listenerBegan(const Vec2& worldPoint) {
  if (!canClaim(worldPoint)) return false;
  interceptors_.clear();
  if (propagateTouchEvents_) {
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
      auto* w = dynamic_cast<Widget*>(n);
      // A container busy with another touch is passed over, so it follows one touch at a time.
      if (w == nullptr || !w->interceptsDescendantTouches() || !w->touchEnabled_ || !w->enabled_ ||
          w->watchingTouch_ || w->touchActive_)
        continue;
      w->watchingTouch_ = true;
      interceptors_.emplace_back(w);
    }
  }
  // Set before delivery, so that a handler calling cancelTouch during Began finds a touch to
  // cancel.
  touchActive_ = true;
  ownsTouch_ = true;
  deliver(TouchEventType::Began, worldPoint);
  return true;
}

void Widget::deliver(TouchEventType phase, const Vec2& worldPoint) {
  RefPtr<Widget> keepAlive(this);  // a listener may remove this widget from the scene
  switch (phase) {
    case TouchEventType::Began:
      touchBeganPosition_ = touchMovePosition_ = worldPoint;
      break;
    case TouchEventType::Moved:
      touchMovePosition_ = worldPoint;
      break;
    default:
      touchEndPosition_ = worldPoint;
      break;
  }
  const bool finishing = phase == TouchEventType::Ended || phase == TouchEventType::Canceled;
  // -1 means nobody, 0 this widget, i + 1 the watcher at index i. A claim stops the loop below
  // early, except on a finishing phase, which is still offered to the remaining watchers.
  int claimer = -1;
  if (ownsTouch_ && runOwnPhase(phase, worldPoint)) claimer = 0;
  // A copy, because a handler that cancels the touch empties interceptors_ during the loop.
  const auto watchers = interceptors_;
  for (std::size_t i = 0; i < watchers.size() && (claimer < 0 || finishing); ++i) {
    if (!touchActive_) break;  // a handler cancelled the touch
    if (watchers[i]->interceptTouchEvent(phase, this, worldPoint) && claimer < 0)
      claimer = static_cast<int>(i) + 1;
  }
  if (finishing || !touchActive_) {
    finishTouch();
    return;
  }
  if (claimer >= 0) takeOver(claimer, worldPoint);
}

bool Widget::runOwnPhase(TouchEventType phase, const Vec2& worldPoint) {
  switch (phase) {
    case TouchEventType::Began:
      return onPressBegan(worldPoint);
    case TouchEventType::Moved:
      return onPressMoved(worldPoint);
    case TouchEventType::Ended:
      return onPressEnded(worldPoint);
    case TouchEventType::Canceled:
      onPressCanceled(worldPoint);
      return false;
  }
  return false;
}

// Leaves one party on the touch. With watchers {A, B} and claimer 2, this widget's press is
// cancelled, A hears Canceled and B stays; with claimer 0 both watchers are dropped. touchActive_
// stays true, since a container that took over still gets the later phases through this widget's
// deliver.
void Widget::takeOver(int claimer, const Vec2& worldPoint) {
  if (claimer != 0 && ownsTouch_) {
    // Cleared first, so a cancelTouch from within the hook cannot run the hook a second time.
    ownsTouch_ = false;
    onPressCanceled(worldPoint);
  }
  const auto watchers = std::move(interceptors_);
  interceptors_.clear();
  for (std::size_t i = 0; i < watchers.size(); ++i) {
    if (static_cast<int>(i) + 1 == claimer) {
      interceptors_.push_back(watchers[i]);
      continue;
    }
    watchers[i]->watchingTouch_ = false;
    watchers[i]->interceptTouchEvent(TouchEventType::Canceled, this, worldPoint);
  }
}

void Widget::finishTouch() {
  for (auto& w : interceptors_) w->watchingTouch_ = false;
  interceptors_.clear();
  touchActive_ = false;
  ownsTouch_ = false;
}

void Widget::cancelTouch() {
  if (!touchActive_) return;
  // No new point comes with a cancel, so the last known one is used; Began sets it too.
  deliver(TouchEventType::Canceled, touchMovePosition_);
}

// Unlike cancelTouch, this skips deliver and onPressCanceled, so a subclass is told through
// onPressStateChanged alone; watching containers still hear Canceled and are freed.
void Widget::abandonTouch() {
  if (touchActive_) {
    const auto watchers = std::move(interceptors_);
    interceptors_.clear();
    for (auto& w : watchers) {
      w->watchingTouch_ = false;
      w->interceptTouchEvent(TouchEventType::Canceled, this, touchMovePosition_);
    }
    touchActive_ = false;
    ownsTouch_ = false;
  }
  // Leaving the scene mid-press: no listener calls, but the look returns to rest at once.
  highlighted_ = false;
  if (zoomed_) {
    Node* target = getZoomTarget();
    // Stopping the action also stops the callback that would clear zoomed_, so scale and flag are
    // put back by hand.
    target->stopActionByTag(kZoomActionTag);
    target->setScaleX(zoomBaseX_);
    target->setScaleY(zoomBaseY_);
    zoomed_ = false;
  }
  onPressStateChanged();
}

bool Widget::interceptTouchEvent(TouchEventType, Widget*, const Vec2&) { return false; }

bool Widget::onPressBegan(const Vec2&) {
  setHighlighted(true);
  notifyTouchListeners(TouchEventType::Began);
  return false;
}

bool Widget::onPressMoved(const Vec2& worldPoint) {
  setHighlighted(hitTest(worldPoint) && isShownByClippingAncestors(worldPoint));
  notifyTouchListeners(TouchEventType::Moved);
  return false;
}

bool Widget::onPressEnded(const Vec2& worldPoint) {
  const bool inside = hitTest(worldPoint) && isShownByClippingAncestors(worldPoint);
  setHighlighted(false);
  if (inside) {
    // The subclass changes its state first, so listeners already see the new value; click
    // listeners come after the touch listeners.
    onReleasedInside();
    notifyTouchListeners(TouchEventType::Ended);
    notifyClickListeners();
  } else {
    notifyTouchListeners(TouchEventType::Canceled);
  }
  return false;
}

void Widget::onPressCanceled(const Vec2&) {
  setHighlighted(false);
  notifyTouchListeners(TouchEventType::Canceled);
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  startZoom(highlighted);
  onPressStateChanged();
}

void Widget::startZoom(bool in) {
  Node* target = getZoomTarget();
  if (target == nullptr) return;
  if (in) {
    if (zoomScale_ == 0) return;
    // The rest scale is recorded once per zoom. With scale 1 and fraction 0.1, a press that
    // arrives while shrinking at 1.05 still aims for 1.1, not 1.155.
    if (!zoomed_) {
      zoomBaseX_ = target->getScaleX();
      zoomBaseY_ = target->getScaleY();
      zoomed_ = true;
    }
    target->stopActionByTag(kZoomActionTag);
    Action* grow = ScaleTo::create(kZoomDuration, zoomBaseX_ * (1 + zoomScale_),
                                   zoomBaseY_ * (1 + zoomScale_));
    grow->setTag(kZoomActionTag);
    target->runAction(grow);
    return;
  }
  if (!zoomed_) return;
  target->stopActionByTag(kZoomActionTag);
  // zoomed_ is cleared once the rest scale is reached, so a press that interrupts the shrink keeps
  // the recorded base.
  Action* back = Sequence::create(ScaleTo::create(kZoomDuration, zoomBaseX_, zoomBaseY_),
                                  CallFunc::create([this] { zoomed_ = false; }));
  back->setTag(kZoomActionTag);
  target->runAction(back);
}

void Widget::notifyTouchListeners(TouchEventType type) {
  if (touchListeners_.empty()) return;
  RefPtr<Widget> keepAlive(this);
  // Listeners may add others or drop the widget; the copy and the reference keep this loop valid,
  // and newcomers hear from the next event on.
  const auto listeners = touchListeners_;
  for (const auto& listener : listeners) listener(this, type);
}

void Widget::notifyClickListeners() {
  if (clickListeners_.empty()) return;
  RefPtr<Widget> keepAlive(this);
  const auto listeners = clickListeners_;
  for (const auto& listener : listeners) listener(this);
}

}  // namespace engine::ui
