/*
 * Turns a node to an angle or by an angle. RotateTo writes angles worked out from its start alone,
 * so it overrides other rotations, while RotateBy carries them along through previous_.
 */
#include "engine/actions/rotate_actions.h"

#include <cmath>

#include "engine/core/node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* action = new RotateTo();
  action->initWithDuration(duration);
  action->destination_ = degrees;
  action->autorelease();
  return action;
}

RotateTo* RotateTo::clone() const { return RotateTo::create(duration_, destination_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // The shortest way round: the difference folded into -180..180.
  float diff = std::fmod(destination_ - start_, 360.0f);
  // fmod keeps the sign of the difference: from 350 to 10 it gives -340, which becomes 20, so the
  // node ends at 370 and not at 10. A difference of exactly 180 keeps its direction.
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  diff_ = diff;
}

void RotateTo::update(float t) {
  if (!target_) return;
  target_->setRotation(t == 1 ? start_ + diff_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* action = new RotateBy();
  action->initWithDuration(duration);
  action->angle_ = degrees;
  action->autorelease();
  return action;
}

RotateBy* RotateBy::clone() const { return RotateBy::create(duration_, angle_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (!target_) return;
  // Adds the turn made by others since the last write, so that the next write does not undo it.
  start_ += target_->getRotation() - previous_;
  float now = start_ + angle_ * t;
  target_->setRotation(now);
  previous_ = now;
}

}  // namespace engine
