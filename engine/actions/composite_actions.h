#pragma once

#include <vector>

#include "engine/actions/action.h"
#include "engine/core/ref.h"

namespace engine {

// Waits.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  void update(float t) override;

 private:
  DelayTime() = default;
};

// Runs actions one after the other. A frame that crosses the end of one action finishes it and
// carries the rest of the frame into the next, so a chain keeps its total duration.
class Sequence : public ActionInterval {
 public:
  // Null entries are skipped; null when no action is left.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... A>
  static Sequence* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Sequence() = default;
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<float> ends_;  // end time of each action, seconds from the start
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  // Null entries are skipped; null when no action is left.
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... A>
  static Spawn* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Spawn() = default;
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Repeat() = default;
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
};

// Runs an action again and again until stopped; time left over at the end of one round goes
// into the next.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  RepeatForever* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  RepeatForever() = default;
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
