/*
 * Drives a percentage from its value at the start to a goal, through the ProgressTarget interface
 * of the node.
 */
#include "engine/actions/progress_to.h"

#include "engine/core/node.h"
#include "engine/core/progress_target.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
  auto* action = new ProgressTo();
  action->initWithDuration(duration);
  action->to_ = percentage;
  action->autorelease();
  return action;
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  progress_ = dynamic_cast<ProgressTarget*>(target);
  from_ = progress_ ? progress_->getPercentage() : 0;
}

void ProgressTo::update(float t) {
  // target_ is tested first because progress_ is a plain pointer into the same node and is not
  // reset here on stop.
  if (!target_ || !progress_) return;
  progress_->setPercentage(t == 1 ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
