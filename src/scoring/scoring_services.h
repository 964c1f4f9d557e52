#pragma once

#include <functional>
#include <string>

// What a score asks of the player's profile: the bought multiplier, the starting swaps and the
// achievements a score can unlock. One seam, so the rules run in tests without a profile and a
// test can watch which achievements a move unlocks.
//
// Until start-up connects them to the profile the services answer as if there were none: no
// bought multiplier, no starting swaps, nothing unlocked.
struct ScoringServices {
  std::function<int()> user_multiplier;
  std::function<int()> starting_swaps;
  std::function<void(const std::string&)> unlock_achievement;

  // The services every calculator uses.
  static ScoringServices& get();
  // Back to the do-nothing services (tests that replaced some call this).
  static void reset();
  // The do-nothing services themselves.
  static ScoringServices none();
};
