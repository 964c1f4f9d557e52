/*
 * Keeps the values as one JSON object in memory, loaded on first use and written back whole by
 * flush(). Getters, setters and flush() reach it through values(), which reloads when the writable
 * folder has changed, dropping changes not yet flushed. Setters mark the store dirty, and a write
 * that reports success clears the mark.
 */
#include "engine/platform/key_value_store.h"

#include <climits>

#include "engine/platform/file_utils.h"
#include "engine/platform/json_reader.h"
#include "engine/platform/log.h"

namespace engine {

KeyValueStore& KeyValueStore::getInstance() {
  static KeyValueStore instance;
  return instance;
}

std::string KeyValueStore::getFilePath() const {
  return FileUtils::getInstance().getWritablePath() + kFileName;
}

bool KeyValueStore::fileExists() const {
  return FileUtils::getInstance().isFileExist(getFilePath());
}

void KeyValueStore::reload() {
  auto& files = FileUtils::getInstance();
  std::string path = getFilePath();
  // Reset before any reading, so each early return below leaves an empty store that counts as
  // loaded, and values() does not read the bad file again on the next access.
  values_ = nlohmann::json::object();
  loadedFrom_ = path;
  loaded_ = true;
  dirty_ = false;

  long long size = files.getFileSize(path);
  // An absent file leaves the store empty without being reported as damaged.
  if (size < 0) return;
  // Checked on the size alone, so an oversized file is never read into memory.
  if (size > static_cast<long long>(kMaxJsonBytes)) {
    files.keepDamagedFile(path, "larger than 1 MB");
    return;
  }
  auto text = files.getStringFromFile(path);
  auto doc = text ? parseJsonLimited(*text) : std::nullopt;
  if (!doc || !doc->is_object()) {
    // A file holding just [1] parses but is "not a JSON object"; the setters need an object to
    // index by key.
    files.keepDamagedFile(path, !text ? "unreadable" : doc ? "not a JSON object" : "not valid JSON");
    return;
  }
  values_ = std::move(*doc);
}

nlohmann::json& KeyValueStore::values() {
  // A new writable folder (tests, --data-dir) means another player's values.
  if (!loaded_ || loadedFrom_ != getFilePath()) reload();
  return values_;
}

const nlohmann::json* KeyValueStore::find(const std::string& key) {
  auto& all = values();
  auto it = all.find(key);
  // The pointer leads into values_, so a reload or deleting the key leaves it dangling; use it at
  // once.
  return it == all.end() ? nullptr : &*it;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
  const auto* v = find(key);
  if (!v || !v->is_number_integer()) return defaultValue;
  // The parser holds non-negative integers as unsigned, while negative ones and those set from an
  // int are signed, so each kind has its own range check. A stored 3000000000 gives the default,
  // not a wrapped number.
  if (v->is_number_unsigned()) {
    auto u = v->get<unsigned long long>();
    return u <= static_cast<unsigned long long>(INT_MAX) ? static_cast<int>(u) : defaultValue;
  }
  auto i = v->get<long long>();
  return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : defaultValue;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
  const auto* v = find(key);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
  const auto* v = find(key);
  return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
  values()[key] = value;
  dirty_ = true;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  values()[key] = value;
  dirty_ = true;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
  values()[key] = value;
  dirty_ = true;
}

int KeyValueStore::addToIntegerForKey(const std::string& key, int amount) {
  // Added in long long so the sum itself cannot overflow: 2147483647 plus 1 is 2147483648 here and
  // is stored as 2147483647.
  long long sum = static_cast<long long>(getIntegerForKey(key, 0)) + amount;
  int result = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
  setIntegerForKey(key, result);
  return result;
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
  if (values().erase(key) > 0) dirty_ = true;
}

bool KeyValueStore::hasKey(const std::string& key) { return find(key) != nullptr; }

bool KeyValueStore::flush() {
  std::string text;
  try {
    // Invalid UTF-8 in a stored text is replaced rather than making the whole file unwritable.
    text = values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (...) {
    log("cannot encode the key-value store");
    return false;
  }
  // While writing behind, true means only that the bytes were queued, so dirty_ clears before they
  // reach the disk; the real result comes from takeWriteOutcome().
  if (!FileUtils::getInstance().writeStringToFile(text, getFilePath())) return false;
  dirty_ = false;
  return true;
}

}  // namespace engine
