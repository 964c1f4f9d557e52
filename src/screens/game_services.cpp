/*
 * Fills the service structures of the board and the score calculation with small functions that
 * forward to the managers, so those two parts need not know the managers themselves. Nothing is
 * fetched while the structures are filled; each function asks its manager when it is called.
 */
#include "screens/game_services.h"

#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"

BoardServices manager_board_services() {
  BoardServices services;
  services.block_sprite = [](int type) { return BLOCK_SPRITE(type); };
  services.sprite = [](const std::string& key) { return SM(key); };
  services.play_sound = [](const std::string& key) { AudioManager::play_sound(key); };
  // The preference is looked up on each call and not stored here, so a changed setting is seen the
  // next time the board asks.
  services.forbid_same_type_swaps = [] {
    return PreferenceManager::get_instance()->get_preference<bool>("ForbidSameTypeSwaps");
  };
  services.unlock_achievement = [](const std::string& id) {
    AchievementManager::get_instance()->unlock(id);
  };
  services.add_currency = [](int coins) { StoreManager::get_instance()->add_currency(coins); };
  services.count_black_hole = [] { UserManager::increment_blackhole_count(); };
  return services;
}

ScoringServices profile_scoring_services() {
  ScoringServices services;
  services.user_multiplier = [] { return UserManager::get_multiplier(); };
  services.starting_swaps = [] { return UserManager::get_starting_swaps(); };
  services.unlock_achievement = [](const std::string& id) {
    AchievementManager::get_instance()->unlock(id);
  };
  return services;
}

void install_game_services() {
  // Assigns the complete structure, so any service set there earlier is replaced, not merged.
  BoardServices::get() = manager_board_services();
  ScoringServices::get() = profile_scoring_services();
}
