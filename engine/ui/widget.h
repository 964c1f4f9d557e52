#pragma once

#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace engine::ui {

// The phases a widget reports to its touch listeners. A press that ends outside the widget is
// reported as Canceled, so Ended always means "released on the widget".
enum class TouchEventType { Began, Moved, Ended, Canceled };

// Base of every touchable control. A widget owns one touch listener; when it claims a touch, the
// scroll and page views around it watch the same touch and may take it over (a drag that starts
// on a button scrolls the list and cancels the button's press). While pressed, the widget can
// grow by a zoom fraction and spring back when let go.
class Widget : public Node {
 public:
  using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickEventListener = std::function<void(Ref* sender)>;

  static Widget* create();
  ~Widget() override;
  bool init() override;

  // Touches are ignored unless enabled (plain widgets and layouts start disabled, controls
  // start enabled).
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // A swallowing widget keeps the touches it claims from everything behind it (default on).
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallowTouches_; }
  // A disabled widget ignores touches and shows its disabled look.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // While pressed the widget grows by this fraction of its size (0.02 = 2 %); 0 turns it off.
  void setZoomScale(float fraction) { zoomScale_ = fraction; }
  float getZoomScale() const { return zoomScale_; }
  // Whether enclosing scroll and page views see this widget's touches (default on).
  void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
  bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

  // Every listener hears every phase; click listeners hear presses released on the widget.
  void addTouchEventListener(const TouchEventListener& listener);
  void addClickEventListener(const ClickEventListener& listener);

  // Whether a touch at this window point lands on the widget. Subclasses and game controls may
  // replace it; the default answers the custom touch area when set, else the content rectangle.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Makes the widget answer a rectangle of a x width by b x height centred on it, so a small
  // switch can be easy to hit without drawing it bigger.
  void setCustomTouchArea(float a, float b);
  void clearCustomTouchArea() { hasCustomArea_ = false; }
  bool hasCustomTouchArea() const { return hasCustomArea_; }
  // The rectangle hitTest answers, in the widget's own space.
  Rect getTouchArea() const;
  // False when an enclosing scroll or page view does not show this point, so a button scrolled
  // out of sight cannot be pressed through the list's edge.
  bool isShownByClippingAncestors(const Vec2& worldPoint) const;

  // True while a touch holds the widget down inside its area.
  bool isHighlighted() const { return highlighted_; }
  // True from the moment the widget claims a touch until that touch ends or is taken over.
  bool isTouchInProgress() const { return touchActive_; }
  const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
  const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
  const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

  // Ends the press in progress as cancelled (listeners hear Canceled). Used when something
  // else takes the touch over.
  void cancelTouch();

  void onEnter() override;
  void onExit() override;

 protected:
  Widget();

  // The press of this widget's own touch, phase by phase. The defaults track the highlight,
  // run the zoom and tell the listeners; Ended is reported only when released inside. A return
  // of true claims the touch from the enclosing views (scroll containers do that on a drag).
  virtual bool onPressBegan(const Vec2& worldPoint);
  virtual bool onPressMoved(const Vec2& worldPoint);
  virtual bool onPressEnded(const Vec2& worldPoint);
  virtual void onPressCanceled(const Vec2& worldPoint);
  // Runs when a press is released inside, before the listeners hear Ended (a check box toggles).
  virtual void onReleasedInside() {}

  // Containers that scroll see the touches of the widgets inside them through this hook, sender
  // being the widget that was touched; returning true takes the touch over.
  virtual bool interceptTouchEvent(TouchEventType phase, Widget* sender, const Vec2& worldPoint);
  virtual bool interceptsDescendantTouches() const { return false; }
  // Containers that clip what they show also limit where their descendants can be touched.
  virtual bool clipsDescendants() const { return false; }

  // The highlight or the enabled state changed: show the matching pictures.
  virtual void onPressStateChanged() {}
  // The node that grows while pressed (default: the widget itself).
  virtual Node* getZoomTarget() { return this; }

  void setHighlighted(bool highlighted);
  void notifyTouchListeners(TouchEventType type);
  void notifyClickListeners();

 private:
  bool canClaim(const Vec2& worldPoint) const;
  bool listenerBegan(const Vec2& worldPoint);
  void deliver(TouchEventType phase, const Vec2& worldPoint);
  bool runOwnPhase(TouchEventType phase, const Vec2& worldPoint);
  void takeOver(int claimer, const Vec2& worldPoint);
  void finishTouch();
  void abandonTouch();
  void startZoom(bool in);

  EventListenerTouchOneByOne* listener_ = nullptr;  // retained
  std::vector<TouchEventListener> touchListeners_;
  std::vector<ClickEventListener> clickListeners_;
  // Enclosing containers that watch the touch in progress, nearest first.
  std::vector<RefPtr<Widget>> interceptors_;

  bool touchEnabled_ = false;
  bool swallowTouches_ = true;
  bool enabled_ = true;
  bool propagateTouchEvents_ = true;
  bool highlighted_ = false;
  bool touchActive_ = false;
  // This widget still handles its own touch (false once a container took it over).
  bool ownsTouch_ = false;
  // This widget watches a descendant's touch; its own listener then leaves that touch alone.
  bool watchingTouch_ = false;

  float zoomScale_ = 0;
  bool zoomed_ = false;
  float zoomBaseX_ = 1;
  float zoomBaseY_ = 1;

  bool hasCustomArea_ = false;
  float customAreaA_ = 1;
  float customAreaB_ = 1;

  Vec2 touchBeganPosition_;
  Vec2 touchMovePosition_;
  Vec2 touchEndPosition_;
};

}  // namespace engine::ui
