/*
 * Declares two timed actions on a node's scale. The first keeps start and end factors per axis;
 * the second derives from it, adds its own factors and overrides the start step, while update() is
 * inherited and so serves both.
 */
#pragma once

#include "engine/actions/action.h"

namespace engine {

// Scales to the given factors.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo() = default;
  float startX_ = 1, startY_ = 1;
  float endX_ = 1, endY_ = 1;
};

// Multiplies the scale by the given factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  ScaleBy() = default;
  float byX_ = 1, byY_ = 1;
};

}  // namespace engine
