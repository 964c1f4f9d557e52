/*
 * Sets up a clipped view and turns a press on the view itself into interceptTouchEvent calls with
 * the view as sender. In each phase that call comes before the touch listeners, so they hear of a
 * press once the view has acted on it.
 */
#include "engine/ui/scroll_container.h"

#include "engine/core/clipping_rect_node.h"

namespace engine::ui {

// The clip region starts empty; the caller keeps the returned node to give it the view's size.
ClippingRectangleNode* ScrollContainer::initClippedContent(Node* content) {
  setAnchorPoint(Vec2::ZERO);
  ClippingRectangleNode* clipper = ClippingRectangleNode::create(Rect::ZERO);
  addChild(clipper);
  clipper->addChild(content);
  setTouchEnabled(true);
  scheduleUpdate();
  return clipper;
}

// Only a move can claim: it is the drag that takes the touch from the widgets around.
bool ScrollContainer::onPressBegan(const Vec2& worldPoint) {
  interceptTouchEvent(TouchEventType::Began, this, worldPoint);
  notifyTouchListeners(TouchEventType::Began);
  return false;
}

bool ScrollContainer::onPressMoved(const Vec2& worldPoint) {
  const bool claim = interceptTouchEvent(TouchEventType::Moved, this, worldPoint);
  notifyTouchListeners(TouchEventType::Moved);
  return claim;
}

bool ScrollContainer::onPressEnded(const Vec2& worldPoint) {
  interceptTouchEvent(TouchEventType::Ended, this, worldPoint);
  notifyTouchListeners(TouchEventType::Ended);
  return false;
}

void ScrollContainer::onPressCanceled(const Vec2& worldPoint) {
  interceptTouchEvent(TouchEventType::Canceled, this, worldPoint);
  notifyTouchListeners(TouchEventType::Canceled);
}

}  // namespace engine::ui
