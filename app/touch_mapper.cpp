#include "touch_mapper.h"

using Phase = TouchSample::Phase;

TouchMapper::TouchMapper(int windowWidth, int windowHeight, float designWidth, float designHeight)
    : windowWidth_(windowWidth > 0 ? windowWidth : 1),
      windowHeight_(windowHeight > 0 ? windowHeight : 1),
      designWidth_(designWidth),
      designHeight_(designHeight) {}

void TouchMapper::setWindowSize(int width, int height) {
  if (width > 0) windowWidth_ = width;
  if (height > 0) windowHeight_ = height;
}

TouchSample TouchMapper::fromWindowYUp(Phase phase, float x, float y) const {
  return {phase, x * designWidth_ / static_cast<float>(windowWidth_),
          y * designHeight_ / static_cast<float>(windowHeight_)};
}

TouchSample TouchMapper::fromWindowYDown(Phase phase, float x, float y) const {
  return fromWindowYUp(phase, x, static_cast<float>(windowHeight_) - y);
}

std::optional<TouchSample> TouchMapper::mouseDown(int x, int y) {
  if (source_ != Source::None) return std::nullopt;
  source_ = Source::Mouse;
  return last_ = fromWindowYDown(Phase::Began, static_cast<float>(x), static_cast<float>(y));
}

std::optional<TouchSample> TouchMapper::mouseMove(int x, int y) {
  if (source_ != Source::Mouse) return std::nullopt;
  return last_ = fromWindowYDown(Phase::Moved, static_cast<float>(x), static_cast<float>(y));
}

std::optional<TouchSample> TouchMapper::mouseUp(int x, int y) {
  if (source_ != Source::Mouse) return std::nullopt;
  source_ = Source::None;
  return last_ = fromWindowYDown(Phase::Ended, static_cast<float>(x), static_cast<float>(y));
}

std::optional<TouchSample> TouchMapper::fingerDown(std::int64_t finger, float fx, float fy) {
  if (source_ != Source::None) return std::nullopt;
  source_ = Source::Finger;
  finger_ = finger;
  return last_ = fromWindowYDown(Phase::Began, fx * windowWidth_, fy * windowHeight_);
}

std::optional<TouchSample> TouchMapper::fingerMove(std::int64_t finger, float fx, float fy) {
  if (source_ != Source::Finger || finger != finger_) return std::nullopt;
  return last_ = fromWindowYDown(Phase::Moved, fx * windowWidth_, fy * windowHeight_);
}

std::optional<TouchSample> TouchMapper::fingerUp(std::int64_t finger, float fx, float fy) {
  if (source_ != Source::Finger || finger != finger_) return std::nullopt;
  source_ = Source::None;
  return last_ = fromWindowYDown(Phase::Ended, fx * windowWidth_, fy * windowHeight_);
}

std::optional<TouchSample> TouchMapper::cancel() {
  if (source_ == Source::None) return std::nullopt;
  source_ = Source::None;
  TouchSample sample = last_;
  sample.phase = Phase::Cancelled;
  return sample;
}
