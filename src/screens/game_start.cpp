/*
 * Connects the game's parts at start-up and handles the moments when a running game is interrupted
 * or picked up again. install_game_hooks fills the hooks and factories through which lower layers
 * reach screens they do not include. pause_running_game and resume_running_game work as a pair
 * over one shared flag. create_mode_scene prefers a saved game of the requested mode and otherwise
 * builds a new level.
 */
#include "screens/game_start.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/log.h"
#include "flow/scene_manager.h"
#include "flow/screen_factories.h"
#include "level/level.h"
#include "modes/level_advanceable.h"
#include "modes/level_factory.h"
#include "modes/level_loader.h"
#include "persistence/cloud_save_manager.h"
#include "persistence/save_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/presentation_hooks.h"
#include "progress/achievement_manager.h"
#include "progress/cloud_documents.h"
#include "progress/progress_hooks.h"
#include "screens/about.h"
#include "screens/custom_preparation.h"
#include "screens/debug_switches.h"
#include "screens/game_services.h"
#include "screens/mode_select.h"
#include "screens/options.h"
#include "screens/stats.h"
#include "screens/store.h"
#include "screens/game_over.h"
#include "screens/google_play_games.h"
#include "screens/loading.h"
#include "screens/main_menu.h"
#include "ui_kit/screen_kit_hooks.h"

namespace {

// Only stores functions: no screen is built until a factory is called, and each call makes a new
// one.
void install_screen_factories() {
  ScreenFactories::loading = [] { return Loading::create(); };
  ScreenFactories::main_menu = [] { return MainMenu::create(); };
  ScreenFactories::google_play = [] { return static_cast<MyLayer*>(GooglePlayGames::create()); };
  ScreenFactories::game_over = [](int mode, const Score& score) {
    return GameOver::create(mode, score);
  };
}

// The game that was taking moves when the player left; only it resumes on return, so a game
// left mid-move or after its end does not take touches it should not.
bool& level_was_playing() {
  static bool playing = false;
  return playing;
}

}  // namespace

void install_game_hooks() {
  install_presentation_hooks();
  install_screen_kit_hooks();
  install_game_services();
  AchievementManager::listen_to_store();
  SceneManager::install_hooks();
  // A level that leads on to another game starts it through this hook, without having to know
  // SceneManager.
  LevelAdvanceable::start_new_game = [](int mode) { SceneManager::level_scene(mode); };
  install_screen_factories();
  ScreenFactories::custom_preparation = [](bool demo) -> MyLayer* {
    return CustomPreparation::create(demo);
  };
  ScreenFactories::mode_select = [] { return static_cast<MyLayer*>(ModeSelect::create()); };
  ScreenFactories::store = [] { return static_cast<MyLayer*>(Store::create()); };
  // Stores the function itself, not its present answer, so the progress code learns the state at
  // the moment it asks.
  ProgressHooks::store_is_showing = Store::is_showing;
  AssetManager::get_instance();
  AudioManager::init(owned_sound_packs());
  engine::Director::getInstance()->setDisplayStats(SHOW_STATS);
  ScreenFactories::options = [] { return static_cast<MyLayer*>(OptionsScreen::create()); };
  ScreenFactories::statistics = [] { return static_cast<MyLayer*>(Stats::create()); };
  ScreenFactories::about = [] { return static_cast<MyLayer*>(About::create()); };
  connect_cloud_save();
  // CloudSaveManager reports a failed save by returning false; here that becomes an exception, so
  // the caller of this action has to catch it to learn of the failure.
  OptionsScreen::CloudActions::save = [] {
    if (!CloudSaveManager::save()) throw std::runtime_error("can't write file");
  };
  OptionsScreen::CloudActions::load = [] { CloudSaveManager::load(); };
}

void pause_running_game() {
  Level* level = SceneManager::get_running_level();
  // Read before pause_play, since pausing may itself change whether input is enabled. With no
  // running level the flag becomes false, which also clears an older value.
  level_was_playing() = level && level->is_input_enabled();
  if (level) level->pause_play();
}

void resume_running_game() {
  Level* level = SceneManager::get_running_level();
  if (level && level_was_playing()) level->resume_play();
  // Cleared even when nothing was resumed, so a second resume without a pause in between does
  // nothing.
  level_was_playing() = false;
}

namespace {

// The saved game when it is a game of this mode that can be resumed, from one read of the file.
// A damaged file is deleted on the way and said so: otherwise the next move's save would
// silently replace it anyway.
Level* saved_level(int mode) {
  const SaveLoad loaded = SaveManager::read_game();
  if (loaded.refusal == SaveRefusal::damaged || loaded.refusal == SaveRefusal::invalid) {
    engine::log("the saved game '%s' cannot be read (%s); it is deleted and a new game starts",
                SaveManager::file_path().c_str(), loaded.reason.c_str());
  }
  // Covers every refusal, not just the two logged above; the others lead to a new game without a
  // message.
  if (!loaded.game) return nullptr;
  const SaveGame& game = *loaded.game;
  // A save of mode 2 is passed over when mode 3 is asked for, and so is one with no swaps left,
  // because that game has already ended.
  if (game.data.level_data.mode != mode || game.data.score_save.swaps_left <= 0) return nullptr;
  Level* level = LevelLoader::restore(game).level;
  if (!level) engine::log("the saved game cannot be restored; a new game starts");
  return level;
}

}  // namespace

// Gives null only when there is neither a usable save nor a level for the mode, or when the scene
// itself cannot be made. A new level starts from default data and switches.
engine::Scene* create_mode_scene(int mode) {
  Level* level = saved_level(mode);
  if (!level) level = LevelFactory::create_level(mode, LevelData(), LevelBools());
  return level ? SceneManager::create_scene(level) : nullptr;
}
