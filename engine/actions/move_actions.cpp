/*
 * Moves a node in a straight line or in hops, by a distance or to a point. Each update first adds
 * to startPosition_ whatever others moved the node since the last write, then writes a position
 * worked out from that start and remembers it in previousPosition_. The variants that go to a
 * point turn it into a delta when they start, and so reuse the relative motion.
 */
#include "engine/actions/move_actions.h"

#include <cmath>

#include "engine/core/node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* action = new MoveBy();
  action->initWithDuration(duration);
  action->delta_ = delta;
  action->autorelease();
  return action;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Whatever moved the node since our last write (another action, game code) is carried along.
  startPosition_ += target_->getPosition() - previousPosition_;
  // With a start of 0 and a delta of 100, t = 0.5 writes 50. If something else then moves the node
  // to 60, the start becomes 10 and t = 0.6 writes 70.
  Vec2 now = startPosition_ + delta_ * t;
  target_->setPosition(now);
  previousPosition_ = now;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* action = new MoveTo();
  action->initWithDuration(duration);
  action->endPosition_ = position;
  action->autorelease();
  return action;
}

MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, endPosition_); }

void MoveTo::startWithTarget(Node* target) {
  // The base call must come first: it reads the startPosition_ from which the delta is taken.
  MoveBy::startWithTarget(target);
  // Kept unshifted, so that update can tell at the end how far others have moved the node.
  originalStart_ = startPosition_;
  delta_ = endPosition_ - startPosition_;
}

void MoveTo::update(float t) {
  if (!target_) return;
  if (t < 1) {
    MoveBy::update(t);
    return;
  }
  startPosition_ += target_->getPosition() - previousPosition_;
  // start + (end - start) need not round back to end; land on the end itself.
  Vec2 now = endPosition_ + (startPosition_ - originalStart_);
  target_->setPosition(now);
  previousPosition_ = now;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  auto* action = new JumpBy();
  action->initWithDuration(duration);
  action->delta_ = delta;
  action->height_ = height;
  // Zero jumps would make the hop term vanish, leaving a flat slide.
  action->jumps_ = jumps > 0 ? jumps : 1;
  action->autorelease();
  return action;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  startPosition_ += target_->getPosition() - previousPosition_;
  float hop = 0;
  if (t < 1) {
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // A parabola that is 0 at both ends of a hop and height_ in its middle: 2 jumps at t = 0.25
    // give frac = 0.5 and a hop of the full height.
    hop = height_ * 4 * frac * (1 - frac);
  }
  Vec2 now(startPosition_.x + delta_.x * t, startPosition_.y + delta_.y * t + hop);
  target_->setPosition(now);
  previousPosition_ = now;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  auto* action = new JumpTo();
  action->initWithDuration(duration);
  action->endPosition_ = position;
  action->height_ = height;
  action->jumps_ = jumps > 0 ? jumps : 1;
  action->autorelease();
  return action;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(duration_, endPosition_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = endPosition_ - startPosition_;
}

}  // namespace engine
