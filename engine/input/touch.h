#pragma once

#include "engine/core/math.h"

namespace engine {

// The one finger on the screen: where it began, where it was and where it is, in window
// coordinates (design units, origin bottom-left, y up).
class Touch {
 public:
  Touch() = default;
  Touch(int id, const Vec2& location)
      : id_(id), start_(location), previous_(location), now_(location) {}

  int getId() const { return id_; }
  Vec2 getLocation() const { return now_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return now_ - previous_; }
  void moveTo(const Vec2& location) {
    previous_ = now_;
    now_ = location;
  }

 private:
  int id_ = 0;
  Vec2 start_;
  Vec2 previous_;
  Vec2 now_;
};

}  // namespace engine
