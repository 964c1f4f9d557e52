/*
 * Converts mouse and finger events into design-space touch samples, letting one pointer own the
 * touch from its press to its release or cancel. A press claims source_, moves and releases pass
 * only if they come from that owner, and refused events return nullopt. Accepted positions are
 * scaled to window units if they are fractions, flipped to y up, then mapped through the
 * letterbox. Each accepted sample is also kept in last_, which cancel() needs because it receives
 * no position.
 */
#include "touch_mapper.h"

using Phase = TouchSample::Phase;

TouchMapper::TouchMapper(int windowWidth, int windowHeight, float designWidth, float designHeight)
    : windowWidth_(windowWidth > 0 ? windowWidth : 1),
      windowHeight_(windowHeight > 0 ? windowHeight : 1),
      designWidth_(designWidth),
      designHeight_(designHeight) {}

void TouchMapper::setWindowSize(int width, int height) {
  // Each dimension is checked on its own, so a zero or negative one keeps its previous value while
  // the other still updates.
  if (width > 0) windowWidth_ = width;
  if (height > 0) windowHeight_ = height;
}

// The picture is letterboxed, so a window point maps through the box: the bars lie outside the
// design's 0..width and 0..height, where no button or block is.
TouchSample TouchMapper::fromWindowYUp(Phase phase, float x, float y) const {
  const Letterbox box = letterbox();
  // Height of the strip below the picture: a window 1000 high with box.y 100 and box.height 800
  // leaves 100, so y = 100 maps to design y 0.
  const float fromBottom = static_cast<float>(windowHeight_) - box.y - box.height;
  return {phase, (x - box.x) / box.scale, (y - fromBottom) / box.scale};
}

void TouchMapper::designToWindowYUp(float& x, float& y) const {
  const Letterbox box = letterbox();
  const float fromBottom = static_cast<float>(windowHeight_) - box.y - box.height;
  x = x * box.scale + box.x;
  y = y * box.scale + fromBottom;
}

Letterbox TouchMapper::letterbox() const {
  return Letterbox::fit(static_cast<float>(windowWidth_), static_cast<float>(windowHeight_),
                        designWidth_, designHeight_);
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
  // The source test is needed as well as the id, because finger_ keeps its old value after the
  // touch ends.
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
  // Copying last_ puts the cancel at the last reported position, in design units as mapped then.
  TouchSample sample = last_;
  sample.phase = Phase::Cancelled;
  return sample;
}
