/*
 * Fills the hooks that the progress code reads and turns a mode number into a ready scene. A saved
 * game of that same mode is continued; in every other case a new level is created.
 */
#include "flow/game_start.h"

#include "engine/core/scene.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "level/level_save_manager.h"
#include "modes/level_factory.h"
#include "modes/mode.h"
#include "persistence/save_manager.h"
#include "progress/progress_hooks.h"
#include "ui/asset_manager.h"
#include "ui/audio_manager.h"
#include "ui/presentation_hooks.h"

void install_game_hooks() {
  install_presentation_hooks();
  ProgressHooks::mode_is_running = SceneManager::mode_is_running;
  // Cleared before filling, so a second call does not list each mode twice.
  ProgressHooks::normal_modes.clear();
  for (const auto& [number, mode] : Modes) {
    ProgressHooks::normal_modes.push_back({number, mode->id, mode->name});
  }
  ProgressHooks::hardcore_modes.clear();
  for (const auto& [number, mode] : HardcoreModes) {
    ProgressHooks::hardcore_modes.push_back({number, mode->id, mode->name});
  }
  AssetManager::get_instance();
  AudioManager::init();
}

engine::Scene* create_mode_scene(int mode) {
  Level* level = nullptr;
  try {
    SaveGame saved = SaveManager::load();
    // A save of another mode is not restored: asked for mode 3 with mode 5 saved, level stays
    // null.
    if (saved.data.level_data.mode == mode && SaveManager::check_for_save()) {
      level = LevelSaveManager::load_game();
    }
  } catch (const std::runtime_error&) {
    // No saved game, or a damaged one (already deleted): a new game starts.
  }
  // Also reached when load_game returned null without throwing.
  if (!level) level = LevelFactory::create_level(mode, LevelData(), LevelBools());
  return level ? SceneManager::create_scene(level) : nullptr;
}
