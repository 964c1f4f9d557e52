#pragma once

#include <functional>

#include "scoring/score.h"

class Level;

// Where a level goes when it is done. The screens sit above the level, so it reaches them
// through these hooks, which whoever builds the level (start-up, for the game) sets. Each does
// nothing until it is set, so a level runs on its own in tests.
struct LevelHooks {
  // The finished game's result goes on to the game-over screen.
  static std::function<void(int mode, const Score& score)> game_over;
  // A demo is over: back to the screen that started it.
  static std::function<void()> leave;
  // The game could not be saved. Called once per run of failed saves: the next save that
  // succeeds arms it again.
  static std::function<void(Level& level)> save_failed;

  // Puts every hook back to doing nothing.
  static void reset();
};
