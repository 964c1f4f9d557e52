#pragma once

#include "engine/actions/action.h"
#include "engine/core/math.h"

// Moves a node along a logarithmic spiral around a fixed centre, through its starting point:
// r = a x base^theta, with base chosen so the spiral passes where the node starts. The angle
// swept grows with the starting distance (one full turn from 500 units away).
class MoveLogSpiralTo : public engine::ActionInterval {
 public:
  static MoveLogSpiralTo* create(float duration, const engine::Vec2& centre, float a);
  MoveLogSpiralTo* clone() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

  void increment_theta(float t);
  static float modify_theta(float theta);
  // A debugging aid: a label with the current angle on the running screen.
  void add_info_label(engine::Node* node) const;

  float get_theta() const { return theta; }
  float get_base() const { return base; }
  float get_total_angle() const { return total_angle; }
  const engine::Vec2& get_start_offset() const { return start_offset; }

 protected:
  MoveLogSpiralTo() = default;
  bool init_spiral(float duration, const engine::Vec2& centre, float a);
  // The start step shared with the other spirals: offset, angle and angle to sweep.
  void start_common(engine::Node* target);
  virtual float radius() const;

  engine::Vec2 centre;
  float a = 0;
  engine::Vec2 start_offset;
  float total_angle = 0;
  float base = 1;
  float theta = 0;
  float distance = 0;
};
