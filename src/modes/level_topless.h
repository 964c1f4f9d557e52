#pragma once

#include "modes/level_advanceable.h"

// A staged level without a supply of new blocks: the hidden reservoir is emptied, nothing refills
// the board after a removal, and a fresh board is dealt again until it is fair to play.
class LevelTopless : public LevelAdvanceable {
 public:
  // Bounds the re-deals of a fresh board. Fair boards of every stage come within a few dozen
  // rounds; a board that keeps failing is played as it is rather than keeping the player waiting.
  static constexpr int maxRegenerationRounds = 1000;

  using LevelAdvanceable::LevelAdvanceable;

  void generate_blocks() override;
  void create_blocks() override;

  // Some type in play has fewer blocks on the visible board than a line needs (or none).
  bool less_than_three_of_each() const;
  void clear_top_half() const;
  int remaining_blocks() const;
  // Re-deals the last fresh board needed.
  int get_regeneration_rounds() const { return regeneration_rounds; }

 private:
  int regeneration_rounds = 0;
};
