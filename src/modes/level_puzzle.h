#pragma once

#include <cstdint>
#include <string>

#include "modes/level_topless.h"

// Puzzle: a small board with no new blocks, to be cleared completely with as few swaps as
// possible; the game ends when no move can make a line, and a perfect clear raises the stage.
class LevelPuzzle : public LevelTopless {
 public:
  LevelPuzzle(const LevelData& data, const LevelBools& bools);

  // The three closing bonuses of a board of n cells with r left, m swaps made, t types, score s.
  struct Bonuses {
    uint64_t remaining = 0;
    uint64_t swaps = 0;
    uint64_t types = 0;
  };
  static Bonuses bonuses(int n, int r, int m, int t, uint64_t s);
  static std::string card_text(const Bonuses& b, bool perfect);

  void init_header() override;
  bool game_over_check() override { return no_more_moves(); }
  bool is_solveable() override;
  void game_over(float x) override;
  std::string prepare_score_card() override;

  virtual bool no_more_moves() const;
  // Columns first..end-1, rows 0..height-1.
  virtual bool moves_available(int first, int end, int height) const;

 protected:
  bool section_too_small(int first, int end, int height) const;
  // How many blocks of type 'a' + t lie in the section.
  int count_in_section(int t, int first, int end, int height) const;
};

// Puzzle Hardcore: boards in a row on one level as long as each is cleared completely; the first
// board left with blocks ends the game, and its score is the stage reached.
class LevelPuzzleHardcore : public LevelPuzzle {
 public:
  LevelPuzzleHardcore(const LevelData& data, const LevelBools& bools);

  void init_header() override;
  void advance() override { advance_flag = true; }
  bool moves_available(int first, int end, int height) const override;
  void game_over(float x) override;

 private:
  // Some type in the section has blocks but too few to make a line of them.
  bool less_than_three_of_a_kind_exist(int first, int end, int height) const;
};
