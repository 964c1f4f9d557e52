#pragma once

#include "ui_kit/move_log_spiral_to.h"

// The logarithmic spiral's sibling: an Archimedean spiral whose radius grows in proportion to
// the angle, r = d x theta / theta0, so it too passes through the starting point (d away, at
// angle theta0) and winds outwards as it turns.
class MoveSpiralTo : public MoveLogSpiralTo {
 public:
  static MoveSpiralTo* create(float duration, const engine::Vec2& centre, float a);
  MoveSpiralTo* clone() const override;
  void startWithTarget(engine::Node* target) override;

 protected:
  MoveSpiralTo() = default;
  float radius() const override;

 private:
  float start_theta = 0;
};
