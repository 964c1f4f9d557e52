/*
 * Holds one shared set of services, created as do-nothing on first use; reset() assigns in place,
 * so references stay valid.
 */
#include "scoring/scoring_services.h"

ScoringServices ScoringServices::none() {
  ScoringServices services;
  services.user_multiplier = [] { return 0; };
  services.starting_swaps = [] { return 0; };
  services.unlock_achievement = [](const std::string&) {};
  return services;
}

ScoringServices& ScoringServices::get() {
  static ScoringServices services = none();
  return services;
}

void ScoringServices::reset() { get() = none(); }
