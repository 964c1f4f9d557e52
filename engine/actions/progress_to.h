#pragma once

#include "engine/actions/action.h"

namespace engine {

class ProgressTarget;

// Moves a progress indicator's percentage to a value. On a node that shows no progress it
// does nothing for its duration.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  ProgressTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ProgressTo() = default;
  ProgressTarget* progress_ = nullptr;
  float to_ = 0;
  float from_ = 0;
};

}  // namespace engine
