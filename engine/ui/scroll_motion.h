#pragma once

#include <array>
#include <cstddef>

namespace engine::ui {

// The motion of a scrolling container along one axis: the finger drags it, a flick lets it glide
// on, and an overshoot past either end springs back. Scroll views and page views share it so that
// lists and pages feel the same under the thumb. Offsets grow in the direction the content moves.
class ScrollMotion {
 public:
  // Limits of the offset; lower must not exceed upper (equal when the content fits).
  void setRange(float lower, float upper);
  float lower() const { return lower_; }
  float upper() const { return upper_; }

  // How far past an end a drag may pull the content (the viewport's length is a good choice).
  void setOvershootLimit(float limit) { overshootLimit_ = limit; }
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaEnabled(bool enabled) { inertia_ = enabled; }
  bool isInertiaEnabled() const { return inertia_; }

  float offset() const { return offset_; }
  // Puts the content at an offset at once (clamped to the range) and stops any motion.
  void jumpTo(float offset);

  // The finger took hold: motion stops and velocity tracking starts afresh at time `now`.
  void grab(double now);
  // The finger moved the content by delta at time `now`. Past an end the content follows at half
  // speed (with bounce) or stops at the end (without).
  void dragBy(float delta, double now);
  // The finger let go at time `now`: glide on with the recent velocity, or spring back to an end.
  void release(double now);

  // Eases the content to an offset (clamped to the range) over `duration` seconds.
  void tweenTo(float target, float duration);

  // Advances gliding, springing and tweens by dt seconds; true while something still moves.
  bool step(float dt);
  bool isMoving() const { return mode_ != Mode::Idle; }
  bool isOutOfRange() const { return offset_ < lower_ || offset_ > upper_; }
  // The velocity measured over the last moments of the drag, in units per second.
  float trackedVelocity(double now) const;

  static constexpr float kSpringBackDuration = 0.3f;

 private:
  enum class Mode { Idle, Glide, Tween };

  float clampToRange(float value) const;
  void startTweenTo(float target, float duration);
  void settle();

  float lower_ = 0.f;
  float upper_ = 0.f;
  float offset_ = 0.f;
  float overshootLimit_ = 100.f;
  bool bounce_ = true;
  bool inertia_ = true;

  Mode mode_ = Mode::Idle;
  float velocity_ = 0.f;
  float tweenFrom_ = 0.f;
  float tweenTo_ = 0.f;
  float tweenTime_ = 0.f;
  float tweenDuration_ = 0.f;

  struct Sample {
    double time;
    float offset;
  };
  std::array<Sample, 16> samples_{};
  std::size_t sampleCount_ = 0;
  std::size_t sampleNext_ = 0;
};

}  // namespace engine::ui
