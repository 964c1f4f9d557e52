#include "flow/game_result.h"

#include <cmath>
#include <limits>

#include "persistence/save_manager.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"

namespace GameResult {

namespace {

constexpr int kCustomMode = 8;
constexpr int kChampionshipMode = 2;

}  // namespace

void commit(const Score& score, int mode) {
  UserManager::set_last_score(score.score, mode);
  UserManager::set_high_score(score.score, mode);
  UserManager::set_naked_high_score(score.naked_score, mode);
  UserManager::increment_mode_plays(mode);
  // Custom games can be set up to score anything, so they count for the mode only.
  if (mode != kCustomMode) UserManager::increcement_lifetime_games();
  SaveManager::delete_save();
  if (mode == kChampionshipMode) championship_game_over(score);
}

void championship_game_over(const Score& score) {
  AchievementManager* achievements = AchievementManager::get_instance();
  if (score.score >= 10'000'000) {
    achievements->unlock("Champ");
  } else if (score.score >= 5'000'000) {
    achievements->unlock("Legend");
  } else if (score.score >= 2'500'000) {
    achievements->unlock("Pro");
  }
  StoreManager::get_instance()->add_currency(championship_reward(score.score));
}

int championship_reward(std::uint64_t score) {
  const double x = std::log10(1.0 + static_cast<double>(score) * 0.00002) * 4000.0;
  if (!(x > 0)) return 0;
  // The largest scores give about 41,000 coins, far inside an int; the bound only guards it.
  if (x >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(x);
}

}  // namespace GameResult
