// "achievements.json" read through the achievement manager, then one unlock written back.
#include <cstdint>

#include "persistence_fuzz_dir.h"
#include "progress/achievement_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_write_file(AchievementManager::file_name, data, size);
  // The file is already in place when the singleton is dropped, so the next get_instance builds a
  // manager that reads these bytes, not one left from the previous input.
  AchievementManager::destroy_instance();
  AchievementManager* achievements = AchievementManager::get_instance();
  for (auto& [id, achievement] : achievements->get_achievements()) {
    if (achievement.unlocked != achievements->check_achievement(id)) __builtin_trap();
  }
  // An empty input counts too, since 0 is divisible by 5.
  if (size % 5 == 0) {
    achievements->unlock("Careless");
    if (!achievements->check_achievement("Careless")) __builtin_trap();
  }
  return 0;
}
