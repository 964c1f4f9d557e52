#pragma once

#include "engine/actions/action.h"
#include "engine/core/ref.h"

namespace engine {

// Runs an inner action with its progress reshaped by an easing curve. Every curve maps 0 to 0
// and 1 to 1, so an eased move still starts and ends exactly where the plain one would.
class ActionEase : public ActionInterval {
 public:
  ActionEase* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }
  // The curve itself, for tests and for code that eases by hand.
  virtual float ease(float t) const = 0;
  bool initWithAction(ActionInterval* action);

 protected:
  ActionEase() = default;
  RefPtr<ActionInterval> inner_;
};

#define TUMBRIX_DECLARE_EASE(Name)               \
  class Name : public ActionEase {               \
   public:                                       \
    static Name* create(ActionInterval* action); \
    Name* clone() const override;                \
    float ease(float t) const override;          \
                                                 \
   private:                                      \
    Name() = default;                            \
  };

// Two curves on their own, for code that moves many nodes the way these eases move one.
float easeExponentialIn(float t);
float easeBackOut(float t);

TUMBRIX_DECLARE_EASE(EaseExponentialIn)
TUMBRIX_DECLARE_EASE(EaseExponentialOut)
TUMBRIX_DECLARE_EASE(EaseExponentialInOut)
TUMBRIX_DECLARE_EASE(EaseSineIn)
TUMBRIX_DECLARE_EASE(EaseSineOut)
TUMBRIX_DECLARE_EASE(EaseBounceOut)
TUMBRIX_DECLARE_EASE(EaseBackOut)
#undef TUMBRIX_DECLARE_EASE

// Elastic easings take a period (0.3 by default): shorter periods wobble faster.
class EaseElasticIn : public ActionEase {
 public:
  static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
  EaseElasticIn* clone() const override;
  float ease(float t) const override;

 private:
  EaseElasticIn() = default;
  float period_ = 0.3f;
};

class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticOut* clone() const override;
  float ease(float t) const override;

 private:
  EaseElasticOut() = default;
  float period_ = 0.3f;
};

// t to the power of the rate: rates above 1 start slowly.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;
  float ease(float t) const override;

 private:
  EaseIn() = default;
  float rate_ = 2;
};

}  // namespace engine
