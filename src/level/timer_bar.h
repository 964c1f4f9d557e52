#pragma once

#include <functional>

#include "engine/core/node.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// The bar in the header that empties as time passes. In the per-move mode it is refilled at every
// move and each time it runs out the mode takes a swap; in the whole-game mode it runs once and
// its end ends the game. What running out means is the callback each mode installs.
class TimerBar : public engine::Node {
 public:
  enum BarModes { PER_MOVE = 0, WHOLE_GAME = 1 };

  // Below this the time per move stops halving, however many swaps were made.
  static constexpr float minimumAllowedTime = 0.5f;

  static TimerBar* create();
  bool init() override;

  void set_bar_mode(BarModes mode) { bar_mode = mode; }
  BarModes get_bar_mode() const { return bar_mode; }
  void set_allowed_time(float t);
  float get_allowed_time() const { return allowed_time; }
  // Never negative, even in the frame that ran past zero.
  float get_current_time() const { return time_left < 0 ? 0.0f : time_left; }
  void set_current_time(float t) { time_left = t; }
  void set_function(std::function<void()> function) { callback = std::move(function); }
  // A new move: the bar is full again (per-move mode only).
  void reset();
  // The time per move halves every 50 swaps; halvings is swaps made / 50.
  void reduce_timer_time(int halvings);
  // One frame of countdown; the header runs it every frame while the timer runs.
  void update(float dt) override;
  void update_percentage();
  void set_dimensions(float w, float h);

  engine::ProgressTimer* get_bar() const { return bar; }

 private:
  TimerBar() = default;

  BarModes bar_mode = PER_MOVE;
  engine::Sprite* background = nullptr;
  engine::ProgressTimer* bar = nullptr;
  std::function<void()> callback = [] {};
  float time_left = 32.0f;
  float start_time = 32.0f;
  float allowed_time = 32.0f;
};
