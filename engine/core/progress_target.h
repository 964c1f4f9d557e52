#pragma once

namespace engine {

// What a ProgressTo action drives: anything that shows a percentage (the bar-type progress
// timer). Kept here so actions need not know about drawing nodes.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual void setPercentage(float percentage) = 0;
  virtual float getPercentage() const = 0;
};

}  // namespace engine
