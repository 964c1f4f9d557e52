#include "presentation/presentation_hooks.h"

#include <string>
#include <utility>
#include <vector>

#include "progress/progress_hooks.h"
#include "progress/store_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"

namespace {

// The level-up bonus looks for the first theme the player does not own yet, so it needs the
// locked themes too: the owned ones in the selector's order, then the rest, newest first.
std::vector<std::pair<int, std::string>> themes_in_selector_order() {
  AssetManager* assets = AssetManager::get_instance();
  std::vector<std::pair<int, std::string>> result;
  auto listed = [&](int id) {
    for (const auto& [known, name] : result) {
      if (known == id) return true;
    }
    return false;
  };
  for (const auto& [id, theme] : assets->available_themes())
    result.emplace_back(id, theme->get_name());
  const auto& table = AssetManager::theme_table();
  for (auto it = table.rbegin(); it != table.rend(); ++it) {
    if (!listed(it->id)) result.emplace_back(it->id, it->name);
  }
  return result;
}

}  // namespace

std::vector<int> owned_sound_packs() {
  std::vector<int> owned;
  for (const auto& [id, pack] : AudioManager::SoundPacks) {
    if (StoreManager::get_instance()->check_sound_pack(id)) owned.push_back(id);
  }
  return owned;
}

void install_presentation_hooks() {
  ProgressHooks::play_sound = [](const std::string& key) { AudioManager::play_sound(key); };
  ProgressHooks::available_themes = themes_in_selector_order;
  ProgressHooks::theme_unlocked = [](int id) {
    AssetManager::get_instance()->add_available_theme(id);
  };
  ProgressHooks::sound_pack_unlocked = AudioManager::add_owned_pack;
}
