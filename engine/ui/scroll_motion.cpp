#include "engine/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// A glide loses this share of its speed per second (exp(-k t)): a flick at 1500 units per second
// travels about 375 units, which reads as a light, controllable list.
constexpr float kFriction = 4.f;
// Past an end a glide brakes hard, so the overshoot stays short before springing back.
constexpr float kOvershootFriction = 30.f;
// Below these speeds a release does not glide and a glide stops.
constexpr float kMinGlideSpeed = 60.f;
constexpr float kStopSpeed = 15.f;
// Only the last moments of a drag tell the speed of a flick.
constexpr double kVelocityWindow = 0.1;

float easeOutCubic(float t) {
  const float u = 1.f - t;
  return 1.f - u * u * u;
}

}  // namespace

void ScrollMotion::setRange(float lower, float upper) {
  lower_ = std::min(lower, upper);
  upper_ = std::max(lower, upper);
  if (mode_ == Mode::Idle && isOutOfRange()) offset_ = clampToRange(offset_);
}

float ScrollMotion::clampToRange(float value) const { return std::clamp(value, lower_, upper_); }

void ScrollMotion::jumpTo(float offset) {
  offset_ = clampToRange(offset);
  mode_ = Mode::Idle;
  velocity_ = 0.f;
}

void ScrollMotion::grab(double now) {
  mode_ = Mode::Idle;
  velocity_ = 0.f;
  sampleCount_ = 0;
  sampleNext_ = 0;
  samples_[sampleNext_] = {now, offset_};
  sampleNext_ = (sampleNext_ + 1) % samples_.size();
  sampleCount_ = 1;
}

void ScrollMotion::dragBy(float delta, double now) {
  float next = offset_ + delta;
  if (!bounce_) {
    next = clampToRange(next);
  } else {
    const bool goingFurtherOut = (next < lower_ && delta < 0.f) || (next > upper_ && delta > 0.f);
    if (goingFurtherOut) {
      // Only the part of the move beyond the end is damped.
      const float edge = delta < 0.f ? lower_ : upper_;
      const float inside = std::clamp(edge - offset_, std::min(delta, 0.f), std::max(delta, 0.f));
      next = offset_ + inside + (delta - inside) * 0.5f;
    }
    next = std::clamp(next, lower_ - overshootLimit_, upper_ + overshootLimit_);
  }
  offset_ = next;
  samples_[sampleNext_] = {now, offset_};
  sampleNext_ = (sampleNext_ + 1) % samples_.size();
  sampleCount_ = std::min(sampleCount_ + 1, samples_.size());
}

float ScrollMotion::trackedVelocity(double now) const {
  if (sampleCount_ < 2) return 0.f;
  const std::size_t n = samples_.size();
  const Sample& newest = samples_[(sampleNext_ + n - 1) % n];
  if (now - newest.time > kVelocityWindow) return 0.f;  // the finger rested before letting go
  const Sample* oldest = &newest;
  for (std::size_t i = 2; i <= sampleCount_; ++i) {
    const Sample& s = samples_[(sampleNext_ + n - i) % n];
    if (newest.time - s.time > kVelocityWindow) break;
    oldest = &s;
  }
  const double span = newest.time - oldest->time;
  if (span <= 1e-6) return 0.f;  // every sample in one frame: no measurable speed
  return static_cast<float>((newest.offset - oldest->offset) / span);
}

void ScrollMotion::release(double now) {
  if (isOutOfRange()) {
    settle();
    return;
  }
  const float v = inertia_ ? trackedVelocity(now) : 0.f;
  if (std::fabs(v) >= kMinGlideSpeed) {
    mode_ = Mode::Glide;
    velocity_ = v;
  } else {
    mode_ = Mode::Idle;
    velocity_ = 0.f;
  }
}

void ScrollMotion::tweenTo(float target, float duration) {
  startTweenTo(clampToRange(target), duration);
}

void ScrollMotion::startTweenTo(float target, float duration) {
  velocity_ = 0.f;
  if (duration <= 0.f || target == offset_) {
    offset_ = target;
    mode_ = Mode::Idle;
    return;
  }
  mode_ = Mode::Tween;
  tweenFrom_ = offset_;
  tweenTo_ = target;
  tweenTime_ = 0.f;
  tweenDuration_ = duration;
}

void ScrollMotion::settle() {
  if (isOutOfRange())
    startTweenTo(clampToRange(offset_), kSpringBackDuration);
  else
    mode_ = Mode::Idle;
}

bool ScrollMotion::step(float dt) {
  if (dt <= 0.f) return isMoving();
  switch (mode_) {
    case Mode::Idle:
      break;
    case Mode::Tween: {
      tweenTime_ += dt;
      const float t = std::min(1.f, tweenTime_ / tweenDuration_);
      offset_ = tweenFrom_ + (tweenTo_ - tweenFrom_) * easeOutCubic(t);
      if (t >= 1.f) {
        offset_ = tweenTo_;
        mode_ = Mode::Idle;
      }
      break;
    }
    case Mode::Glide: {
      offset_ += velocity_ * dt;
      if (!bounce_ && isOutOfRange()) {
        offset_ = clampToRange(offset_);
        mode_ = Mode::Idle;
        velocity_ = 0.f;
        break;
      }
      const bool out = isOutOfRange();
      velocity_ *= std::exp(-(out ? kOvershootFriction : kFriction) * dt);
      if (out) {
        const float edge = offset_ < lower_ ? lower_ : upper_;
        const float over = offset_ - edge;
        if (std::fabs(over) >= overshootLimit_) {
          offset_ = edge + std::copysign(overshootLimit_, over);
          settle();
          break;
        }
      }
      if (std::fabs(velocity_) < kStopSpeed) settle();
      break;
    }
  }
  return isMoving();
}

}  // namespace engine::ui
