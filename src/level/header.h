#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "level/timer_bar.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class HeaderTopLabels;
class ScoreCalculator;

// The strip above the board. It shows what the mode enables, read from the level's score
// calculator, and owns the timer bar, whose requests the level sends through it so that a mode
// without a timer needs no special cases.
class Header : public engine::Node {
 public:
  enum Modules { SWAPS = 1, SWAPS_GAINED = 2, BAR = 4, STAGE = 8, SCORE = 16, MULTIPLIER = 32 };

  static Header* create(ScoreCalculator* calculator);

  bool module_enabled(int module) const { return (enabled_modules & module) != 0; }
  bool check_for_module(int mask, int module) const {
    return (mask & module) != 0 && !module_enabled(module);
  }
  void enable_modules(int mask);
  // Adds a made module to the header's row of items; a null one is left out.
  void add_item(engine::Node* item);
  void set_stage(int stage);
  void update_strings();

  // Timer requests; each does nothing in a mode without the bar.
  float get_time() const;
  void set_allowed_timer_time(float t);
  void pause_timer();
  void resume_timer();
  void reset_timer();
  void set_timer_function(std::function<void()> callback);
  void set_time(float t);
  void set_bar_mode(TimerBar::BarModes mode);
  void reduce_timer_time();
  bool timer_running() const { return timer_active; }

  void set_dimensions(float w, float h);

  TimerBar* get_timer_bar() const { return timer_bar; }
  HeaderTopLabels* get_top_labels() const { return top_labels; }
  engine::Label* get_score_label() const { return score_label; }
  engine::Label* get_swaps_label() const { return swaps_label; }
  engine::Label* get_swaps_gained_label() const { return swaps_gained_label; }
  engine::Label* get_stage_label() const { return stage_label; }

  static constexpr const char* score_text = "Score: ";
  static constexpr const char* swaps_text = "Swaps left: ";
  static constexpr const char* stage_text = "Stage: ";

 private:
  explicit Header(ScoreCalculator* calculator) : calculator(calculator) {}
  bool init_nodes();
  void update_size();
  void update_position();
  // The swaps the next flash counts from: the calculator's swaps before its last change, or,
  // once that change has been flashed, the swaps it was flashed at.
  int swaps_flashed_from() const;
  void flash_swaps_gained();

  ScoreCalculator* calculator;
  int enabled_modules = 0;
  engine::Sprite* background = nullptr;
  HeaderTopLabels* top_labels = nullptr;
  engine::Label* score_label = nullptr;
  engine::Label* swaps_label = nullptr;
  engine::Label* swaps_gained_label = nullptr;
  engine::Label* stage_label = nullptr;
  TimerBar* timer_bar = nullptr;
  // What the last flash showed, so that one change flashes once: the calculator's change count
  // and swaps before it then, and the swaps left it flashed.
  int flashed_change = -1;
  int flashed_previous = 0;
  int flashed_swaps = 0;
  std::vector<engine::Node*> items;
  int item_count = 2;
  float line_height = 0;
  float gap_x = 0;
  float gap_y = 0;
  bool timer_active = false;
};
