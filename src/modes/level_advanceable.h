#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "level/level.h"

// A level played in stages: the stage decides the board's size and the number of block types, a
// good result raises it, the hardcore modes climb stages on one level, and a leftward swipe over
// the header throws the game away for a fresh one.
class LevelAdvanceable : public Level {
 public:
  LevelAdvanceable(const LevelData& data, const LevelBools& bools);

  // Starting the fresh game of a restart swipe belongs to the scene manager; start-up sets this.
  static std::function<void(int mode)> start_new_game;

  // Seconds a score card stays before the game-over animation.
  static constexpr float score_card_seconds = 10.0f;

  // 9/14 as the single-precision value the growth step compares with.
  static float desired_ratio();
  // One growth step: a board wider than the ratio grows a row, any other a column (a tie widens).
  static void grow(int& width, int& height);

  bool init_with_save(const SaveGame& save) override;

  // Whether a freshly dealt board may be played; Puzzle's first stages ask more of it.
  virtual bool is_solveable() { return true; }
  // The player reached the next stage; the normal modes store it for the next game.
  virtual void advance();
  // Closing bonuses: added to the score, described in the returned text.
  virtual std::string prepare_score_card() = 0;
  virtual void create_score_card(const std::string& text, const std::function<void()>& closing,
                                 float seconds);
  void create_score_card(const std::string& text);

  // A leftward swipe longer than half the layer, begun and ended above the board, outside demos.
  bool is_restart_swipe(const engine::Vec2& begin, const engine::Vec2& end) const;
  void on_touch_ended(const engine::Vec2& location) override;

  // Stage arithmetic on the level's own numbers.
  void determine_initial_h_and_w(int n);
  void implement_stage(int count, int types, int cap);
  void determine_stage(int types, int cap);

  // The hardcore step: next stage, a bigger board on the same level, play goes on.
  void advance_without_game_over();
  // Hardcore end: the stage reached is the game's score.
  void end_without_score_card();

  bool get_advance_flag() const { return advance_flag; }

 protected:
  // A finished staged game cannot be resumed: it is not saved again and its save goes.
  void end_prep();
  void recreate_field();
  // Throws the running game away and starts a fresh one of the mode at its stored stage.
  void restart();

  bool advance_flag = false;
  // The card is shown and the game handed on once, however often the game is ended.
  bool score_card_shown = false;
};

// Bonus arithmetic of the score cards: 64-bit, never negative, saturating at the top instead of
// wrapping, and the same numbers as plain 32-bit arithmetic gives for every result below 2^31.
namespace StagedBonus {
// trunc(factor x score x rate): the product converted to double and scaled, as the card's formulas
// are written; a product past 64 bits is taken whole, and a result past them saturates.
uint64_t scaled(uint64_t factor, uint64_t score, double rate);
uint64_t saturating_add(uint64_t a, uint64_t b);
}  // namespace StagedBonus
