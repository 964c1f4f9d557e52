#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The player's small persistent values (progress, per-mode statistics) under string keys, kept in
// "keyValueStore.json" in the writable folder. Changes live in memory until flush() writes the
// whole file atomically. A damaged file never stops the game: it reads as empty and the next flush
// replaces it.
class KeyValueStore {
 public:
  static KeyValueStore& getInstance();

  // A value that is absent or of another type reads as the default.
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  void setStringForKey(const std::string& key, const std::string& value);

  // Absent (or not an integer) counts as 0; the sum stops at the limits of int instead of wrapping.
  int addToIntegerForKey(const std::string& key, int amount);
  void deleteValueForKey(const std::string& key);
  bool hasKey(const std::string& key);

  // Writes every value; false (and the old file untouched) when the write fails.
  bool flush();
  // Whether there are changes that flush() has not written yet.
  bool hasUnsavedChanges() const { return dirty_; }

  std::string getFilePath() const;
  bool fileExists() const;
  // Drops the values in memory and reads the file again (after something else replaced it).
  void reload();

  static constexpr const char* kFileName = "keyValueStore.json";

 private:
  KeyValueStore() = default;
  nlohmann::json& values();
  const nlohmann::json* find(const std::string& key);

  nlohmann::json values_ = nlohmann::json::object();
  std::string loadedFrom_;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace engine
