/*
 * Serves the player's settings from one JSON file through a single shared instance. The first
 * get_instance() loads the file or creates it from the defaults, and each set_preference() writes
 * it back at once. Reads prefer the stored value, held inside its allowed range, and fall back to
 * the default when it is absent or of the wrong type.
 */
#include "persistence/preference_manager.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/platform/file_utils.h"

PreferenceManager* PreferenceManager::instancePtr = nullptr;

namespace {

// Owns the instance; instancePtr only mirrors it, so the two must be changed together.
std::unique_ptr<PreferenceManager>& owner() {
  static std::unique_ptr<PreferenceManager> instance;
  return instance;
}

// Serves as the content of a new file and as the fallback for single keys. The JSON type matters:
// 100 can be read as int or float, but 1.0 only as float.
json default_preferences() {
  return json{{"AnimationSpeed", 100},
              {"CardViewEnabled", true},
              {"CongratulateLabelEnabled", true},
              {"FavoriteHardcoreMode", 9},
              {"FavoriteMode", 1},
              {"FontSizePercentage", 100},
              {"ForbidSameTypeSwaps", false},
              {"HardcoreModes", false},
              {"HeaderPercentage", 20},
              {"InfoBarEnabled", true},
              {"MusicMuted", false},
              {"MusicVolume", 1.0},
              {"SoundMuted", false},
              {"SoundPack", 0},
              {"SoundVolume", 1.0},
              {"Theme", 0}};
}

// The ranges the options screen's sliders allow. A hand-edited or damaged file may hold anything;
// read values are kept inside these before they size text, the header or the animations.
struct Range {
  const char* key;
  double low;
  double high;
};
constexpr Range kRanges[] = {{"AnimationSpeed", 5, 100},    {"HeaderPercentage", 5, 50},
                             {"FontSizePercentage", 50, 150}, {"SoundVolume", 0, 1},
                             {"MusicVolume", 0, 1}};

// A stored AnimationSpeed of 500 reads as 100 and one of 0 as 5. Keys without a range, and all
// bools, pass through unchanged.
template <typename T>
T clamp_to_range(const std::string& key, T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else {
    for (const Range& range : kRanges) {
      if (key != range.key) continue;
      if (value < static_cast<T>(range.low)) return static_cast<T>(range.low);
      if (value > static_cast<T>(range.high)) return static_cast<T>(range.high);
      // Not a number compares false both ways; it is the low end too.
      if (!(value == value)) return static_cast<T>(range.low);
    }
    return value;
  }
}

}  // namespace

PreferenceManager::PreferenceManager()
    : stored_(engine::FileUtils::getInstance().getWritablePath() + file_name),
      defaults_(default_preferences()) {
  // An existing file is used as it is, without merging in missing keys.
  stored_.update_json(defaults_);
}

PreferenceManager* PreferenceManager::get_instance() {
  if (!owner()) {
    owner().reset(new PreferenceManager());
    instancePtr = owner().get();
  }
  return instancePtr;
}

// Pointers from an earlier get_instance() dangle after this. Nothing needs saving first, because
// changes are written as they are made; the next get_instance() reads the file again.
void PreferenceManager::destroy_instance() {
  owner().reset();
  instancePtr = nullptr;
}

template <typename T>
T PreferenceManager::get_preference(const std::string& key) const {
  // A stored value of the wrong type counts as absent. If the default does not convert either, the
  // caller asked for an unknown key or the wrong type, as with MusicVolume read as int while 1.0
  // is stored, and gets an exception.
  if (auto stored = stored_.find_value<T>(key)) return clamp_to_range(key, *stored);
  auto it = defaults_.find(key);
  if (it == defaults_.end()) throw std::invalid_argument("unknown preference: " + key);
  if (auto fallback = json_to<T>(*it)) return *fallback;
  throw std::invalid_argument("preference of another type: " + key);
}

template <typename T>
void PreferenceManager::set_preference(const std::string& key, T value) {
  // Stored as given, without a range check; the range is applied on reading.
  stored_.set_or_add_value<T>(key, value);
}

float PreferenceManager::get_font_size_percentage() const {
  // The range of 50 to 150 makes this a factor from 0.5 to 1.5.
  return static_cast<float>(get_preference<int>("FontSizePercentage")) / 100.0f;
}

float PreferenceManager::get_animation_speed() const {
  return static_cast<float>(get_preference<int>("AnimationSpeed")) / 100.0f;
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here; a new preference type needs its own pair of lines.
template bool PreferenceManager::get_preference<bool>(const std::string&) const;
template int PreferenceManager::get_preference<int>(const std::string&) const;
template float PreferenceManager::get_preference<float>(const std::string&) const;
template void PreferenceManager::set_preference<bool>(const std::string&, bool);
template void PreferenceManager::set_preference<int>(const std::string&, int);
template void PreferenceManager::set_preference<float>(const std::string&, float);
