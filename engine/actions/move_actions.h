#pragma once

#include "engine/actions/action.h"
#include "engine/core/math.h"

namespace engine {

// Moves by a delta. Moves of several actions on one node add up: each action carries over any
// change of position it did not make itself.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy() = default;
  Vec2 delta_;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

// Moves to a point; ends exactly on it unless another action moved the node meanwhile.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo() = default;
  Vec2 endPosition_;
  Vec2 originalStart_;
};

// Moves by a delta along `jumps` parabolic hops of the given height.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  JumpBy() = default;
  Vec2 delta_;
  float height_ = 0;
  int jumps_ = 1;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

// Jumps to a point.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  JumpTo() = default;
  Vec2 endPosition_;
};

}  // namespace engine
