#include "scoring/scoring_services.h"

#include "progress/achievement_manager.h"
#include "progress/user_manager.h"

namespace {

ScoringServices profile_services() {
  ScoringServices services;
  services.user_multiplier = [] { return UserManager::get_multiplier(); };
  services.starting_swaps = [] { return UserManager::get_starting_swaps(); };
  services.unlock_achievement = [](const std::string& id) {
    AchievementManager::get_instance()->unlock(id);
  };
  return services;
}

}  // namespace

ScoringServices& ScoringServices::get() {
  static ScoringServices services = profile_services();
  return services;
}

void ScoringServices::reset() { get() = profile_services(); }
