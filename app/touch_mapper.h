#pragma once

#include <cstdint>
#include <optional>

#include "letterbox.h"

// A touch as the game sees it: in design units with the origin bottom-left and y up.
struct TouchSample {
  enum class Phase { Began, Moved, Ended, Cancelled };
  Phase phase = Phase::Began;
  float x = 0;
  float y = 0;
};

// Turns the desktop's pointer (the mouse, or one finger of a touch screen) into the game's single
// touch. Only one touch exists at a time: a second finger, or the mouse while a finger is down,
// is ignored until the first touch ends.
class TouchMapper {
 public:
  TouchMapper(int windowWidth, int windowHeight, float designWidth, float designHeight);
  // Window coordinates change meaning when the player resizes the window.
  void setWindowSize(int width, int height);

  // Mouse positions in window coordinates (origin top-left, y down), as SDL reports them.
  std::optional<TouchSample> mouseDown(int x, int y);
  std::optional<TouchSample> mouseMove(int x, int y);
  std::optional<TouchSample> mouseUp(int x, int y);
  // Finger positions as fractions 0..1 of the window, as SDL reports them.
  std::optional<TouchSample> fingerDown(std::int64_t finger, float fx, float fy);
  std::optional<TouchSample> fingerMove(std::int64_t finger, float fx, float fy);
  std::optional<TouchSample> fingerUp(std::int64_t finger, float fx, float fy);
  // The window lost the pointer (focus lost, minimised): a touch in progress is cancelled.
  std::optional<TouchSample> cancel();

  bool isTouching() const { return source_ != Source::None; }

  // A point in window pixels with y up (the scripts' coordinates) in design units, and back.
  TouchSample fromWindowYUp(TouchSample::Phase phase, float x, float y) const;
  void designToWindowYUp(float& x, float& y) const;
  // Where the game's picture sits in the window.
  Letterbox letterbox() const;
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }

 private:
  enum class Source { None, Mouse, Finger };
  TouchSample fromWindowYDown(TouchSample::Phase phase, float x, float y) const;

  int windowWidth_;
  int windowHeight_;
  float designWidth_;
  float designHeight_;
  Source source_ = Source::None;
  std::int64_t finger_ = 0;
  TouchSample last_;
};
