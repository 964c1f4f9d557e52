#include "scoring/scoring_services.h"

namespace {

// Until the player's profile is wired in, a score behaves as for a new player: no bought
// multiplier, the standard ten starting swaps, and achievements are not recorded.
ScoringServices profile_services() {
  ScoringServices services;
  services.user_multiplier = [] { return 0; };
  services.starting_swaps = [] { return 10; };
  services.unlock_achievement = [](const std::string&) {};
  return services;
}

}  // namespace

ScoringServices& ScoringServices::get() {
  static ScoringServices services = profile_services();
  return services;
}

void ScoringServices::reset() { get() = profile_services(); }
