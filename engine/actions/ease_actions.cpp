/*
 * Reshapes the progress of an inner action with a curve. ActionEase takes over the inner action's
 * duration, starts and stops it together with itself, and passes ease(t) to its update. The
 * subclasses supply the curve and a clone that also clones the inner action, since that one holds
 * the state of a run.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas, each touching 1 where it meets the next. As 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1 / 2.75, and the second dips to 0.75 at 1.5 / 2.75 before it is back at 1.
float bounceTime(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

template <typename T>
T* wrap(T* ease, ActionInterval* action) {
  // The ease is allocated before the action is checked, so it has to be deleted here when there is
  // nothing to wrap.
  if (!action) {
    delete ease;
    return nullptr;
  }
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}
}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
  inner_ = action;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The ends are pinned so that rounding in a curve never leaves the action short of its goal.
  if (t <= 0) {
    inner_->update(0);
  } else if (t >= 1) {
    inner_->update(1);
  } else {
    // The curve's value is not clamped: easeBackOut(0.5) is about 1.09, so the inner action can be
    // driven past its goal and back.
    inner_->update(ease(t));
  }
}

// For eases without a parameter; those with a period or rate must hand it on in their own create
// and clone.
#define TUMBRIX_DEFINE_EASE(Name)                                                 \
  Name* Name::create(ActionInterval* action) { return wrap(new Name(), action); } \
  Name* Name::clone() const { return Name::create(inner_->clone()); }

TUMBRIX_DEFINE_EASE(EaseExponentialIn)
TUMBRIX_DEFINE_EASE(EaseExponentialOut)
TUMBRIX_DEFINE_EASE(EaseExponentialInOut)
TUMBRIX_DEFINE_EASE(EaseSineIn)
TUMBRIX_DEFINE_EASE(EaseSineOut)
TUMBRIX_DEFINE_EASE(EaseBounceOut)
TUMBRIX_DEFINE_EASE(EaseBackOut)
#undef TUMBRIX_DEFINE_EASE

float easeExponentialIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }

float easeBackOut(float t) {
  constexpr float overshoot = 1.70158f;
  t -= 1;
  return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

float EaseExponentialIn::ease(float t) const { return easeExponentialIn(t); }

float EaseExponentialOut::ease(float t) const { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

// Both halves give 0.5 at t = 0.5, so the curve has no jump there. The ends are explicit because
// the powers only come near 0 and 1.
float EaseExponentialInOut::ease(float t) const {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
  return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
}

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * PI / 2); }

float EaseSineOut::ease(float t) const { return std::sin(t * PI / 2); }

float EaseBounceOut::ease(float t) const { return bounceTime(t); }

float EaseBackOut::ease(float t) const { return easeBackOut(t); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
  EaseElasticIn* ease = wrap(new EaseElasticIn(), action);
  // The period is a divisor in ease(), so zero or a negative value falls back to the default.
  if (ease) ease->period_ = period > 0 ? period : 0.3f;
  return ease;
}

EaseElasticIn* EaseElasticIn::clone() const { return create(inner_->clone(), period_); }

float EaseElasticIn::ease(float t) const {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // A shift of a quarter period puts the sine at -1 when t reaches 1, so the curve arrives at
  // exactly the goal.
  float s = period_ / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - s) * PI * 2 / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
  EaseElasticOut* ease = wrap(new EaseElasticOut(), action);
  if (ease) ease->period_ = period > 0 ? period : 0.3f;
  return ease;
}

EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }

float EaseElasticOut::ease(float t) const {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float s = period_ / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * PI * 2 / period_) + 1;
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  EaseIn* ease = wrap(new EaseIn(), action);
  if (ease) ease->rate_ = rate;
  return ease;
}

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

// With a rate of 2, t = 0.5 gives 0.25; a rate of 1 leaves the progress as it is.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

}  // namespace engine
