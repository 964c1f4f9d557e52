#pragma once

#include <functional>

#include "engine/actions/action.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& function);
  CallFunc* clone() const override;
  void update(float t) override;

 private:
  CallFunc() = default;
  std::function<void()> function_;
};

// Calls a function with the action's target once.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(const std::function<void(Node*)>& function);
  CallFuncN* clone() const override;
  void update(float t) override;

 private:
  CallFuncN() = default;
  std::function<void(Node*)> function_;
};

// Removes the target from its parent (with clean-up), typically at the end of a sequence.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  RemoveSelf* clone() const override;
  void update(float t) override;

 private:
  RemoveSelf() = default;
};

// Makes the target visible.
class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  void update(float t) override;

 private:
  Show() = default;
};

// Makes the target invisible.
class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  void update(float t) override;

 private:
  Hide() = default;
};

}  // namespace engine
