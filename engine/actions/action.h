#pragma once

#include <cstddef>
#include <limits>

#include "engine/core/ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps every running action once a
// frame; composite actions drive their parts through update(t) with t in 0..1.
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // Actions come and go by the tens of thousands on the biggest boards (a fall starts one per
  // block, a black hole several), so they are carved out of blocks the game keeps for reuse
  // instead of going through the general heap one by one.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);

  // A fresh, not yet started copy (autoreleased), so one template can run on many nodes.
  virtual Action* clone() const = 0;
  virtual void startWithTarget(Node* target);
  // Detaches from the target; called when the action finishes or is stopped.
  virtual void stop();
  virtual bool isDone() const;
  // Advances by dt seconds of game time.
  virtual void step(float dt) = 0;
  // Applies the state at progress t (0 start, 1 end; easings may overshoot).
  virtual void update(float t);

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = INVALID_TAG;

 private:
  friend class ActionManager;
  static constexpr std::size_t NOT_MANAGED = std::numeric_limits<std::size_t>::max();
  // Slot in the action manager's flat list while running.
  std::size_t managerIndex_ = NOT_MANAGED;
};

// An action with a known duration: what sequences, spawns and repeats are made of.
class FiniteTimeAction : public Action {
 public:
  FiniteTimeAction* clone() const override = 0;
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }

 protected:
  FiniteTimeAction() = default;
  float duration_ = 0;
};

// An action spread over its duration. Elapsed time is kept in double precision and a finish
// within a few millionths of the duration counts as exact, so a move stepped in 1/60 s frames
// ends on the frame where its duration is reached, exactly on its target.
class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double getElapsed() const { return elapsed_; }

 protected:
  ActionInterval() = default;
  bool initWithDuration(float duration);
  double elapsed_ = 0;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 protected:
  ActionInstant() = default;
  bool done_ = false;
};

}  // namespace engine
