#pragma once

#include <functional>
#include <string>

#include "persistence/json_wrapper.h"

// The coin balance and everything bought: modes, themes, sound packs and the same-type blocker,
// in "storeData.json". The balance is kept scrambled so it cannot be edited at a glance. Every
// change rewrites the file at once.
class StoreManager {
 public:
  static constexpr const char* file_name = "storeData.json";

  static StoreManager* get_instance();
  // Drops the instance so the next get_instance() reads the file again (after a cloud load, and
  // to simulate a restart in tests).
  static void destroy_instance();

  // 0 when the stored balance is missing, damaged or out of range.
  int get_currency() const;
  // Adds coins; the balance saturates at the largest 32-bit value instead of overflowing.
  void add_currency(int n);
  // Spends coins when the balance suffices; otherwise changes nothing and leads to the store.
  bool remove_currency(int n);

  bool check_mode(int id) const;
  void unlock_mode(int id);
  void reset_modes();
  void reset_hardcore_modes();
  bool check_theme(int id) const;
  void unlock_theme(int id);
  bool check_sound_pack(int id) const;
  void unlock_sound_pack(int id);
  bool same_type_blocker_unlocked() const;
  void unlock_same_type_blocker();

  // Announced once a mode has become unlocked. The store knows nothing of who listens; start-up
  // connects the achievements (AchievementManager::listen_to_store). Null: nobody listens.
  static std::function<void(int mode)> mode_unlocked;

  static std::string mode_key(int id);
  static std::string theme_key(int id);
  static std::string sound_pack_key(int id);

  JsonWrapper& get_stored() { return stored_; }

 private:
  StoreManager();
  void store_currency(long long balance);

  JsonWrapper stored_;
};
