#pragma once

#include <cstdint>
#include <deque>

#include "level/level.h"
#include "modes/tutorial_step.h"

// The tutorial: a scripted game on a fixed board. Each step shows a text with "Continue" or asks
// for one swap or one tap; every other block is dimmed and every other move refused. The last
// step earns Rookie, marks the tutorial done and returns to the screen below.
class LevelTutorial : public Level {
 public:
  LevelTutorial(const LevelData& data, const LevelBools& bools);

  // The visible board, rows top to bottom, each left to right.
  static constexpr const char* layout =
      "abcdab"
      "bacaab"
      "badcba"
      "abaddb"
      "abdaab"
      "ddadda"
      "aaddab"
      "dbabcc"
      "bcabcb";
  static constexpr int dim_opacity = 64;
  // How long the finished tutorial stays before the screen below comes back.
  static constexpr float return_delay = 0.75f;

  bool init() override;
  void generate_blocks() override;
  bool swappable(IndexPair first, IndexPair second) override;
  bool tappable(IndexPair cell) override;
  void reward_swaps() override;
  void move_ended() override;
  // A scripted lesson is never resumed.
  bool saves_game() const override { return false; }

  void create_steps();
  void begin_step();
  void end_step();
  void darken_blocks();
  void set_step_blocks_opacity(int opacity);

  // Null once the last step is done.
  const TutorialStep* current_step() const { return steps.empty() ? nullptr : &steps.back(); }
  std::size_t steps_left() const { return steps.size(); }

 private:
  void add_text_step(const char* text);
  void add_cell_step(const char* text, IndexPair first, IndexPair second, int special = 0);
  // A text step's "Continue": one press ends one step, however many arrive in a frame.
  void continue_pressed();
  // A tap step needs its special block; the board's fixed sequence brings it, and should a
  // change to the rules ever move it, it is put there so the tutorial can still be finished.
  void ensure_special(const TutorialStep& step);
  void finish();

  std::deque<TutorialStep> steps;
  std::uint64_t step_began_frame = 0;
};
