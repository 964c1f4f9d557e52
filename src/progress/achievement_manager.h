#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "persistence/json_wrapper.h"
#include "progress/achievement.h"

class MyLayer;

// The fixed table of achievements and which of them the player holds. "achievements.json" keeps
// one member per unlocked achievement, its key the id scrambled, so the file cannot be edited by
// typing an id. Unlocking pays once: a second unlock of the same id does nothing.
class AchievementManager {
 public:
  static constexpr const char* file_name = "achievements.json";

  static AchievementManager* get_instance();
  // Drops the instance so the next get_instance() reads the file again (after a cloud load, and
  // to simulate a restart in tests).
  static void destroy_instance();

  bool check_achievement(const std::string& id) const;
  void unlock_achievement(const std::string& id);
  void unlock(const std::string& id, MyLayer* layer = nullptr);

  // The achievements of a collection: every normal mode ("Full"), every hardcore mode ("Hardcore")
  // and a first hardcore mode ("Hardcoreish"), checked when the store announces an unlocked mode.
  void mode_unlocked(int mode);
  // Makes the store's announcements of unlocked modes reach mode_unlocked(). Part of start-up.
  static void listen_to_store();

  void create_achievement_display(Achievement* achievement, MyLayer* layer);
  void clear_achievement_display();

  // Platform synchronisation: pull unlocks made elsewhere, then report every local one.
  void sync_achievements_on_local();
  void sync_achievements_on_gpg();

  std::unordered_map<std::string, Achievement>& get_achievements() { return achievements_; }
  Achievement* find(const std::string& id);
  std::deque<Achievement*>& get_popup_queue() { return popup_queue_; }
  JsonWrapper& get_stored() { return stored_; }

 private:
  AchievementManager();

  std::unordered_map<std::string, Achievement> achievements_;
  JsonWrapper stored_;
  std::deque<Achievement*> popup_queue_;
  // Set while a synchronisation unlocks what the platform already holds.
  bool pulling_ = false;
};
