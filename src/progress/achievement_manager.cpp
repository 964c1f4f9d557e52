/*
 * Holds the achievement table in memory and mirrors its unlocked flags in a stored file under
 * encoded ids. Gameplay, store events and the platform sync all go through unlock(), which guards
 * against repeats, saves the flag, pays the reward, shows a popup and reports to the platform's
 * service. A sync first pulls unlocks made elsewhere, then pushes everything unlocked here. The
 * popup queue counts the displays still open so that each new one gets its index.
 */
#include "progress/achievement_manager.h"

#include <memory>

#include "engine/platform/file_utils.h"
#include "persistence/scrambling.h"
#include "platform/google_play_manager.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"

namespace {

constexpr int kCustomMode = 8;
constexpr int kTutorialMode = 0;

std::unique_ptr<AchievementManager>& owner() {
  // The one place that owns the manager. Code that must not create it tests owner() directly,
  // while get_instance() creates it on demand.
  static std::unique_ptr<AchievementManager> instance;
  return instance;
}

std::string championship_description(const char* score) {
  return std::string("Score ") + score + " in Championship mode";
}

void fill_table(std::unordered_map<std::string, Achievement>& table) {
  auto add = [&table](const char* id, const std::string& title, const std::string& description,
                      int number, int reward, bool hidden = false) {
    // emplace() keeps the first entry when an id is repeated, so a second row with the same id
    // would be dropped silently. The id is also what the stored flag is filed under, so changing
    // one loses that achievement's progress.
    table.emplace(id, Achievement(title, description, number, reward, 1, hidden));
  };
  add("Lazarus", "Lazarus", "Use Get Moves once", 0, 2250);
  add("Newbie", "Newbie", "Lose without gaining any moves", 1, 300);
  add("Addicted", "Addicted", "Play 100 games", 2, 5000);
  add("Regular", "Regular", "Collect 50 hourly rewards", 3, 1500);
  add("Breach", "Into the breach", "Play Championship mode for the first time", 4, 2000);
  add("Exponential", "Exponential", "Reach Level 16", 5, 5000);
  add("GrandStrategist", "Grand Strategist", "Play 10 Strategy games", 6, 500);
  add("Timelord", "Timelord", "Destroy 350 or more blocks in a single Time Attack game", 7, 1000);
  add("Free", "Free as a Bird", "Make 1000 swaps in Freeplay", 8, 500);
  add("Close", "Close Call", "Instantly go from 0 to 20 swaps", 9, 1200);
  add("Careless", "Careless", "Destroy a bonus block", 10, 250);
  add("Rookie", "Rookie", "Complete the tutorial", 11, 500);
  add("Pro", "Pro", championship_description("2500000"), 12, 2000);
  add("Legend", "Legend", championship_description("5000000"), 13, 10000);
  add("Champ", "Champion", championship_description("10000000"), 14, 50000);
  add("Cloud9", "Cloud 9", "Reach 9 types", 15, 500);
  add("Falcon9", "Falcon 9", "Reach 9 types in 2 minutes", 16, 500);
  add("Astronomer", "Novice Astronomer", "Activate first Black Hole", 17, 1000);
  add("Armageddon", "Armageddon", "Activate 100 Black Holes", 18, 25000);
  add("Colorblind", "Colorblind", "Destroy just one block with Color Clear", 19, 500);
  add("Party", "Block Party", "Clear 10000 blocks", 20, 500);
  add("Pressure", "Under Pressure", "Reach the 1 second timer", 21, 2000);
  add("Pressure2", "Maximum Pressure", "Reach the 0.5 second timer", 22, 5000);
  add("Tumbrix", "Tumbrix", "Swap 10000 blocks", 23, 500);
  add("Blockicide", "Blockicide", "Clear 50 blocks in a single swap", 24, 2000);
  add("Try", "Try Before You Buy", "Try out a mode or theme", 25, 5000);
  add("Full", "Full House", "Unlock all modes", 26, 5000);
  add("Hardcoreish", "Hardcore...ish", "Unlock a hardcore mode", 27, 2500, true);
  add("Hardcore", "Hardcore", "Unlock all hardcore modes", 28, 8000, true);
  add("WomboCombo", "Wombo Combo", "Reach Combo stage 7", 29, 1000);
  add("Mastermind", "Mastermind", "Reach Puzzle stage 7", 30, 1000);
  add("Combo7", "Combobulator", "Reach Combo Hardcore stage 7", 31, 2500);
  add("Megamind", "Megamind", "Reach Puzzle Hardcore stage 7", 32, 2500);
  add("OffByOne", "Off By One", "Finish Puzzle with one block remaining", 33, 500);
  add("OffByNone", "Off by None", "Finish combo with no blocks remaining", 34, 3500);
  add("10k", "10k", "Start a Custom game with 100x100 blocks", 35, 500);
  add("EZMONEY", "EZ Money", "EZ Money", 50000, 50000);
}

// An empty list counts as all unlocked, so the mode lists in ProgressHooks have to be filled
// before mode_unlocked() runs.
bool all_unlocked(const std::vector<ModeEntry>& modes, const StoreManager& store) {
  for (const ModeEntry& mode : modes) {
    if (!store.check_mode(mode.number)) return false;
  }
  return true;
}

bool is_hardcore(int id) {
  for (const ModeEntry& mode : ProgressHooks::hardcore_modes) {
    if (mode.number == id) return true;
  }
  return false;
}

}  // namespace

AchievementManager::AchievementManager()
    : stored_(engine::FileUtils::getInstance().getWritablePath() + file_name) {
  // The table must exist before the loop below can copy the stored flags into it; entries start
  // out as locked.
  fill_table(achievements_);
  stored_.update_json(json());
  for (auto& [id, achievement] : achievements_) achievement.unlocked = check_achievement(id);
}

AchievementManager* AchievementManager::get_instance() {
  if (!owner()) {
    owner().reset(new AchievementManager());
    // The pull has to come before the push: achievements unlocked by the pull are not reported one
    // by one, and the push then covers them with the rest.
    GooglePlayManager::get_instance()->set_sync_handler([] {
      // Looks the manager up at each sync instead of capturing a pointer, which would dangle after
      // destroy_instance().
      AchievementManager* manager = AchievementManager::get_instance();
      manager->sync_achievements_on_local();
      manager->sync_achievements_on_gpg();
    });
  }
  return owner().get();
}

void AchievementManager::destroy_instance() { owner().reset(); }

Achievement* AchievementManager::find(const std::string& id) {
  auto it = achievements_.find(id);
  // The pointer stays good while the manager lives, since an unordered_map does not move its
  // elements when it grows. The popup queue relies on this.
  return it == achievements_.end() ? nullptr : &it->second;
}

bool AchievementManager::check_achievement(const std::string& id) const {
  // A flag that was never written reads as locked.
  return stored_.find_value<bool>(get_encoded_string(id)).value_or(false);
}

void AchievementManager::unlock_achievement(const std::string& id) {
  // Writes the stored flag and nothing else; the in-memory copy, the reward and the popup are the
  // work of unlock().
  stored_.set_or_add_value(get_encoded_string(id), true);
}

void AchievementManager::unlock(const std::string& id, MyLayer* layer) {
  Achievement* achievement = find(id);
  // Unknown ids and repeats stop here, which is what makes a reward pay out only once. Callers can
  // therefore ask for an unlock as often as its condition holds.
  if (!achievement || achievement->unlocked) return;
  // Custom games set their own rules, and the tutorial plays itself: neither earns achievements
  // beyond finishing the tutorial.
  if (ProgressHooks::is_mode_running(kCustomMode)) return;
  if (ProgressHooks::is_mode_running(kTutorialMode) && id != "Rookie") return;

  // Set before the sound, payment and popup calls, so that a further unlock() of the same id made
  // from within them returns at the first check.
  achievement->unlocked = true;
  unlock_achievement(id);
  if (ProgressHooks::play_sound) ProgressHooks::play_sound("achievementUnlock");
  StoreManager::get_instance()->add_currency(achievement->reward);
  create_achievement_display(achievement, layer);
  // An unlock pulled from the platform is already there; the push after the pull reports it.
  if (!pulling_) GooglePlayManager::get_instance()->unlock_achievement(achievement->service_number);
}

void AchievementManager::mode_unlocked(int mode) {
  const StoreManager& store = *StoreManager::get_instance();
  // The stored flag is tested first to spare the walk over all modes once the achievement is
  // earned.
  if (!check_achievement("Full") && all_unlocked(ProgressHooks::normal_modes, store)) {
    unlock("Full");
  }
  if (!check_achievement("Hardcore") && all_unlocked(ProgressHooks::hardcore_modes, store)) {
    unlock("Hardcore");
  }
  // Called for every hardcore mode gained; after the first one unlock() ignores the request.
  if (is_hardcore(mode)) unlock("Hardcoreish");
}

void AchievementManager::listen_to_store() {
  // The manager is fetched when a mode is unlocked, not when this handler is installed, so it may
  // be created or replaced in between.
  StoreManager::mode_unlocked = [](int mode) { get_instance()->mode_unlocked(mode); };
}

void AchievementManager::create_achievement_display(Achievement* achievement, MyLayer* layer) {
  // Taken before this achievement joins the queue, so it is the number of popups already open: the
  // first gets 0, and a third one shown while two are open gets 2.
  const int index = static_cast<int>(popup_queue_.size());
  if (ProgressHooks::show_achievement_popup) {
    ProgressHooks::show_achievement_popup(achievement, layer, index, [] {
      // A popup can close after the manager is gone. Going through get_instance() here would
      // create a new manager just to clear an empty queue.
      if (owner()) owner()->clear_achievement_display();
    });
  }
  popup_queue_.push_front(achievement);
}

void AchievementManager::clear_achievement_display() {
  // A popup opened under an earlier manager may report to a newer one whose queue is empty, and
  // pop_front() on an empty queue is undefined.
  if (!popup_queue_.empty()) popup_queue_.pop_front();
}

void AchievementManager::sync_achievements_on_local() {
  int position = 0;
  // Collect first: unlocking pays and shows popups, which must not disturb the walk.
  std::vector<std::string> unlocked_there;
  for (auto& [id, achievement] : achievements_) {
    if (!achievement.unlocked) {
      const int flag = position == 0 ? -1 : 0;
      if (GooglePlayManager::get_instance()->achievement_unlocked(achievement.service_number,
                                                                  flag)) {
        unlocked_there.push_back(id);
      }
    }
    ++position;
  }
  // Tells unlock() not to report back what has just been read from the platform. It must be
  // cleared after the loop, or later unlocks in play would go unreported until the next sync.
  pulling_ = true;
  for (const std::string& id : unlocked_there) unlock(id, nullptr);
  pulling_ = false;
}

void AchievementManager::sync_achievements_on_gpg() {
  for (auto& [id, achievement] : achievements_) {
    // Sends every unlocked achievement at each sync, including those reported before, so an unlock
    // whose earlier report did not arrive is sent again.
    if (achievement.unlocked) {
      GooglePlayManager::get_instance()->unlock_achievement(achievement.service_number);
    }
  }
}
