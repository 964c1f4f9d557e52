#pragma once

#include <string>

#include "persistence/json_wrapper.h"

// The player's settings in "preferences.json", with a fixed table of sixteen keys and their
// defaults. A stored value of the wrong type reads as the default and stays in the file until the
// key is set again; reading never writes.
class PreferenceManager {
 public:
  static constexpr const char* file_name = "preferences.json";
  static PreferenceManager* instancePtr;

  static PreferenceManager* get_instance();
  // Drops the instance so the next get_instance() reads the file again (after a cloud load, and
  // to simulate a restart in tests).
  static void destroy_instance();

  // T is bool, int or float. Throws std::invalid_argument for a key outside the table.
  template <typename T>
  T get_preference(const std::string& key) const;
  template <typename T>
  void set_preference(const std::string& key, T value);

  float get_font_size_percentage() const;
  float get_animation_speed() const;

  const json& get_defaults() const { return defaults_; }
  JsonWrapper& get_stored() { return stored_; }
  const JsonWrapper& get_stored() const { return stored_; }

 private:
  PreferenceManager();

  JsonWrapper stored_;
  json defaults_;
};

extern template bool PreferenceManager::get_preference<bool>(const std::string&) const;
extern template int PreferenceManager::get_preference<int>(const std::string&) const;
extern template float PreferenceManager::get_preference<float>(const std::string&) const;
extern template void PreferenceManager::set_preference<bool>(const std::string&, bool);
extern template void PreferenceManager::set_preference<int>(const std::string&, int);
extern template void PreferenceManager::set_preference<float>(const std::string&, float);
