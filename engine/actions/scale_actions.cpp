/*
 * Scales a node on each axis separately, to given values or by factors. ScaleBy only works out its
 * goal at the start and leaves the motion to ScaleTo::update.
 */
#include "engine/actions/scale_actions.h"

#include "engine/core/node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo();
  action->initWithDuration(duration);
  action->endX_ = scaleX;
  action->endY_ = scaleY;
  action->autorelease();
  return action;
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // Writes the goal itself, free of rounding. Values above 1 from an ease go on to the formula
  // below and overshoot.
  if (t == 1) {
    target_->setScaleX(endX_);
    target_->setScaleY(endY_);
    return;
  }
  target_->setScaleX(startX_ + (endX_ - startX_) * t);
  target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleBy();
  action->initWithDuration(duration);
  action->byX_ = scaleX;
  action->byY_ = scaleY;
  action->autorelease();
  return action;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(duration_, byX_, byY_); }

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The factor applies to the scale found at the start: 2 with a factor of 1.5 ends at 3 and
  // passes 2.5 halfway.
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

}  // namespace engine
