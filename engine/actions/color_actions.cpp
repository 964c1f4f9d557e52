/*
 * Fades and tints a node by blending 8-bit channels from a start value to a fixed end value. The
 * start is read from the node when the action starts, so create and clone carry just the duration
 * and the end value, and one template can run on nodes that look different.
 */
#include "engine/actions/color_actions.h"

#include <cmath>

#include "engine/core/node.h"

namespace engine {

namespace {
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
  // Easings may push t outside 0..1, so the result is clamped before narrowing: 200 to 250 at t =
  // 1.2 gives 260, stored as 255.
  float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  if (v <= 0) return 0;
  if (v >= 255) return 255;
  return static_cast<std::uint8_t>(std::lround(v));
}
}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  // A duration of zero or less becomes 0, so the first step lands on the end value.
  auto* action = new FadeTo();
  action->initWithDuration(duration);
  action->to_ = opacity;
  action->autorelease();
  return action;
}

FadeTo* FadeTo::clone() const { return FadeTo::create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(mix(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  action->initWithDuration(duration);
  action->to_ = 255;
  action->autorelease();
  return action;
}

FadeIn* FadeIn::clone() const { return FadeIn::create(duration_); }

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut();
  action->initWithDuration(duration);
  action->to_ = 0;
  action->autorelease();
  return action;
}

FadeOut* FadeOut::clone() const { return FadeOut::create(duration_); }

TintTo* TintTo::create(float duration, const Color3B& color) {
  auto* action = new TintTo();
  action->initWithDuration(duration);
  action->to_ = color;
  action->autorelease();
  return action;
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::clone() const { return TintTo::create(duration_, to_); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  // After stop() the target is null, and a late update changes nothing.
  if (!target_) return;
  target_->setColor(
      Color3B(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
}

}  // namespace engine
