#pragma once

#include "engine/actions/action.h"

namespace engine {

// Rotates to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo() = default;
  float destination_ = 0;
  float start_ = 0;
  float diff_ = 0;
};

// Rotates by an angle (degrees, clockwise); rotations of several actions add up.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy() = default;
  float angle_ = 0;
  float start_ = 0;
  float previous_ = 0;
};

}  // namespace engine
