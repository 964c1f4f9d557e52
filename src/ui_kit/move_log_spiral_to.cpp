/*
 * Moves a node around a centre at a radius that depends on the angle. startWithTarget() turns the
 * node's position into an angle and a distance and solves for base; each update() then advances
 * theta, asks the virtual radius() and sets the position. A subclass can reuse start_common() and
 * replace radius() to get another curve.
 */
#include "ui_kit/move_log_spiral_to.h"

#include <cmath>
#include <numbers>

#include "engine/core/label.h"
#include "engine/core/node.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/screen_hooks.h"

MoveLogSpiralTo* MoveLogSpiralTo::create(float duration, const engine::Vec2& centre, float a) {
  auto* action = new MoveLogSpiralTo();
  return engine::autoreleaseIfInitialised(action, action->init_spiral(duration, centre, a));
}

bool MoveLogSpiralTo::init_spiral(float duration, const engine::Vec2& c, float scale) {
  centre = c;
  a = scale;
  theta = 0;
  start_offset = engine::Vec2::ZERO;
  return initWithDuration(duration);
}

MoveLogSpiralTo* MoveLogSpiralTo::clone() const { return create(getDuration(), centre, a); }

void MoveLogSpiralTo::start_common(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  start_offset = target->getPosition() - centre;
  double angle =
      std::atan2(static_cast<double>(start_offset.y), static_cast<double>(start_offset.x));
  // Keeps theta above 0 and at most 2 pi, since it is used as a divisor. An offset of (0, -100)
  // gives -pi/2 and becomes 3 pi/2; one straight to the right gives 0 and becomes a full 2 pi.
  if (angle <= 0) angle += 2 * std::numbers::pi;
  theta = static_cast<float>(angle);
  distance = static_cast<float>(
      std::hypot(static_cast<double>(start_offset.x), static_cast<double>(start_offset.y)));
  total_angle = static_cast<float>(distance * std::numbers::pi * 0.004);
}

void MoveLogSpiralTo::startWithTarget(engine::Node* target) {
  start_common(target);
  // Solves a x base^theta = distance. With distance 200, a 50 and theta 2, base is 4^(1/2) = 2,
  // and radius() gives 50 x 2^2 = 200 at the start.
  base = static_cast<float>(
      std::pow(static_cast<double>(distance) / a, 1.0 / static_cast<double>(prevent_zero(theta))));
  // A scale of 0 (or a broken one) would put the node at a position that is not a number; it
  // then stays on the circle it started on instead.
  if (!std::isfinite(base) || !(a > 0)) {
    // A base of 1 makes the radius equal to a whatever the angle. a itself is overwritten, so a
    // later clone() gets the distance too.
    base = 1;
    a = distance;
  }
}

float MoveLogSpiralTo::modify_theta(float value) { return prevent_zero(value); }

void MoveLogSpiralTo::increment_theta(float t) { theta += total_angle / (getDuration() / t); }

float MoveLogSpiralTo::radius() const {
  return static_cast<float>(
      a * std::pow(static_cast<double>(base), static_cast<double>(modify_theta(theta))));
}

void MoveLogSpiralTo::update(float t) {
  if (target_ == nullptr) return;
  increment_theta(t);
  const double r = radius();
  target_->setPosition(engine::Vec2(static_cast<float>(centre.x + r * std::cos(theta)),
                                    static_cast<float>(centre.y + r * std::sin(theta))));
}

void MoveLogSpiralTo::add_info_label(engine::Node* node) const {
  MyLayer* layer = ScreenHooks::running_layer();
  if (layer == nullptr || node == nullptr) return;
  engine::Label* label = create_label(fixed_str(theta));
  if (label == nullptr) return;
  label->scaleByHeight(layer->layer_size.height * 0.05f, node->width());
  label->setPosition(node->getPosition());
  layer->addChild(label, 10000);
}
