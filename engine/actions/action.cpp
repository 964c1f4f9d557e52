#include "engine/actions/action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = duration > 0 ? duration : 0;
  elapsed_ = 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

namespace {
// Frame steps of 1/60 s summed in float land a hair short of or past a round duration; within
// this fraction of the duration the action counts as finished.
constexpr double FINISH_TOLERANCE = 1e-5;
}  // namespace

bool ActionInterval::isDone() const {
  return elapsed_ >= static_cast<double>(duration_) * (1.0 - FINISH_TOLERANCE);
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  float t = isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_);
  update(t);
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

}  // namespace engine
