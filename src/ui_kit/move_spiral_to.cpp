/*
 * Reuses the logarithmic spiral's start and update steps with a linear radius: starting at angle
 * pi and distance 100, it reaches 200 at 2 pi.
 */
#include "ui_kit/move_spiral_to.h"

MoveSpiralTo* MoveSpiralTo::create(float duration, const engine::Vec2& centre, float a) {
  auto* action = new MoveSpiralTo();
  return engine::autoreleaseIfInitialised(action, action->init_spiral(duration, centre, a));
}

MoveSpiralTo* MoveSpiralTo::clone() const { return create(getDuration(), centre, a); }

void MoveSpiralTo::startWithTarget(engine::Node* target) {
  start_common(target);
  // Read after start_common(), which sets theta above zero, so radius() can divide by it.
  start_theta = theta;
}

float MoveSpiralTo::radius() const { return distance * theta / start_theta; }
