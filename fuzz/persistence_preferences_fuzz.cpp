// "preferences.json" read through the preference manager.
#include <cstdint>
#include <stdexcept>

#include "persistence/preference_manager.h"
#include "persistence_fuzz_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_write_file(PreferenceManager::file_name, data, size);
  PreferenceManager::destroy_instance();
  PreferenceManager* prefs = PreferenceManager::get_instance();
  // The type of the default picks the getter, so a key is read as the type it should have even
  // when the file under test stores something else under it.
  for (auto& [key, fallback] : prefs->get_defaults().items()) {
    if (fallback.is_boolean()) {
      (void)prefs->get_preference<bool>(key);
    } else if (fallback.is_number_integer()) {
      (void)prefs->get_preference<int>(key);
    } else {
      (void)prefs->get_preference<float>(key);
    }
  }
  (void)prefs->get_font_size_percentage();
  (void)prefs->get_animation_speed();
  // The size doubles as the stored value: 14 bytes write theme 14, and an empty input writes 0.
  if (size % 7 == 0) prefs->set_preference<int>("Theme", static_cast<int>(size));
  return 0;
}
