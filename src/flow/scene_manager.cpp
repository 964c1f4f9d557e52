#include "flow/scene_manager.h"

#include <cstdint>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/platform/file_utils.h"
#include "flow/error_popup.h"
#include "flow/game_result.h"
#include "flow/result_screen.h"
#include "flow/screen_factories.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "modes/level_factory.h"
#include "modes/level_loader.h"
#include "persistence/preference_manager.h"
#include "persistence/save_manager.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"
#include "progress/user_manager.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/my_layer_refreshable.h"
#include "ui_kit/screen_hooks.h"

namespace SceneManager {

namespace {

engine::Director& director() { return *engine::Director::getInstance(); }

GameOverHandler& game_over_handler() {
  static GameOverHandler handler;
  return handler;
}

// The scene a back action already asked to leave, and in which frame. The pop takes effect at
// the next frame, so until then the running scene is still the one being left: a demo whose
// swap limit and time limit fall into the same frame must not take the screen below with it.
struct PendingPop {
  const engine::Scene* scene = nullptr;
  std::uint64_t frame = 0;
};
PendingPop& pending_pop() {
  static PendingPop pending;
  return pending;
}

Level* demo_level(int mode) {
  Level* level = LevelFactory::create_level(mode, LevelData(), LevelBools());
  if (level) level->enable_demo();
  return level;
}

// The screen that offered to continue learns that there is nothing to continue: it rebuilds
// itself as soon as the message appears, so it no longer offers the game.
void report_damaged_save() {
  auto* screen = dynamic_cast<MyLayerRefreshable*>(get_running_layer());
  if (!screen) return;
  ErrorPopup::show(*screen, ErrorPopup::save_corrupted_text,
                   [screen](SelfDestroyingPopup*) { screen->refresh(); });
}

// A player's file that could not be read was kept aside as its defaults replaced it (see
// FileUtils::keepDamagedFile); the first screen shown after that tells the player, once.
void tell_of_damaged_files(engine::Node* layer) {
  auto* screen = dynamic_cast<MyLayer*>(layer);
  if (!screen || engine::FileUtils::getInstance().takeDamagedFiles().empty()) return;
  ErrorPopup::show(*screen, ErrorPopup::progress_damaged_text);
}

}  // namespace

void install_hooks() {
  ScreenHooks::go_back = previous_scene;
  ScreenHooks::push_scene = [](MyLayer* layer) { push_scene(layer); };
  ScreenHooks::change_scene = [](MyLayer* layer) { change_scene(layer); };
  ProgressHooks::mode_is_running = mode_is_running;
  ProgressHooks::open_store_popup = store_scene_popup;
  LevelHooks::game_over = game_over_scene;
  LevelHooks::leave = previous_scene;
  LevelHooks::save_failed = [](Level& level) {
    ErrorPopup::show(level, ErrorPopup::save_failed_text);
  };
}

bool first_scene() {
  engine::Node* loading = ScreenFactories::loading ? ScreenFactories::loading() : nullptr;
  if (!loading) return main_menu_scene();
  // The loading screen is gone in a moment: a message waits for the screen after it.
  change_to_scene(create_scene(loading));
  return true;
}

bool main_menu_scene() {
  if (!return_to_main_menu()) return false;
  if (!UserManager::get_tutorial_completed()) tutorial_scene();
  return true;
}

bool return_to_main_menu() {
  MyLayer* menu = ScreenFactories::main_menu ? ScreenFactories::main_menu() : nullptr;
  if (!menu) return false;
  // Whatever lay under the running screen goes too: the menu is the bottom of the stack.
  director().popToRootScene();
  change_scene(menu);
  return true;
}

bool tutorial_scene() {
  Level* tutorial = LevelFactory::create_level(0, LevelData(), LevelBools());
  if (!tutorial) return false;
  push_scene(tutorial);
  return true;
}

bool store_scene_popup() {
  if (!ScreenFactories::store) return false;
  auto* result_screen = dynamic_cast<ResultScreen*>(get_running_layer());
  MyLayer* store = ScreenFactories::store();
  if (!store) return false;
  if (result_screen) result_screen->temporary_exit();
  engine::Scene* scene = create_scene(store);
  const float duration = 1.5f * PreferenceManager::get_instance()->get_animation_speed();
  engine::Scene* shown = scene;
  if (duration > 0 && director().getSceneStackSize() > 0) {
    shown = engine::TransitionFlipY::create(duration, scene);
  }
  push_to_scene(shown);
  return true;
}

engine::Scene* create_scene(engine::Node* layer) {
  engine::Scene* scene = engine::Scene::create();
  if (scene && layer) scene->addChild(layer, layerZOrder, layerTag);
  return scene;
}

void change_to_scene(engine::Scene* scene) {
  if (!scene) return;
  if (director().getSceneStackSize() > 0) {
    director().replaceScene(scene);
  } else {
    director().runWithScene(scene);
  }
}

void push_to_scene(engine::Scene* scene) {
  if (!scene) return;
  if (director().getSceneStackSize() > 0) {
    director().pushScene(scene);
  } else {
    director().runWithScene(scene);
  }
}

void change_scene(engine::Node* layer) {
  tell_of_damaged_files(layer);
  change_to_scene(create_scene(layer));
}

void push_scene(engine::Node* layer) {
  tell_of_damaged_files(layer);
  push_to_scene(create_scene(layer));
}

engine::Scene* get_running_scene() { return director().getRunningScene(); }

engine::Node* get_running_layer() {
  engine::Scene* scene = get_running_scene();
  return scene ? scene->getChildByTag(layerTag) : nullptr;
}

MyLayer* get_running_my_layer() { return dynamic_cast<MyLayer*>(get_running_layer()); }

Level* get_running_level() { return dynamic_cast<Level*>(get_running_layer()); }

bool mode_is_running(int mode) {
  Level* level = get_running_level();
  return level && level->get_data().mode == mode;
}

bool level_scene(int mode, const LevelData& data, const LevelBools& bools) {
  Level* level = LevelFactory::create_level(mode, data, bools);
  if (!level) return false;
  change_scene(level);
  return true;
}

bool level_scene(int mode) { return level_scene(mode, LevelData(), LevelBools()); }

bool level_scene_load() {
  // Whatever the refusal, the loader has dealt with the file; the player learns of it here.
  Level* level = LevelLoader::load_game().level;
  if (!level) {
    report_damaged_save();
    return false;
  }
  push_scene(level);
  return true;
}

bool level_scene_revive() {
  Level* level = LevelLoader::load_game_revive();
  if (!level) return false;
  change_scene(level);
  AchievementManager::get_instance()->unlock("Lazarus");
  return true;
}

bool mode_demo(int mode) {
  if (mode == 8) {
    if (!ScreenFactories::custom_preparation) return false;
    MyLayer* setup = ScreenFactories::custom_preparation(true);
    if (!setup) return false;
    push_scene(setup);
    return true;
  }
  Level* level = demo_level(mode);
  if (!level) return false;
  push_scene(level);
  return true;
}

bool custom_demo(const LevelData& data, const LevelBools& bools) {
  LevelData custom = data;
  custom.mode = 8;
  Level* level = LevelFactory::create_level(8, custom, bools);
  if (!level) return false;
  level->enable_demo();
  change_scene(level);
  return true;
}

bool theme_demo(int theme) {
  AssetManager::get_instance()->theme_demo(theme);
  Level* level = demo_level(7);
  if (!level) {
    AssetManager::get_instance()->set_theme(-1);
    return false;
  }
  push_scene(level);
  return true;
}

void previous_scene() {
  PendingPop& pending = pending_pop();
  const engine::Scene* running = get_running_scene();
  if (running && pending.scene == running && pending.frame == director().getTotalFrames()) return;
  Level* level = get_running_level();
  if (level && level->is_game_ended() && !level->get_bools().demo && level->claim_result()) {
    GameResult::commit(level->get_calculator().get_score(), level->get_data().mode);
  }
  if (director().getSceneStackSize() <= 1) return;
  pending = {running, director().getTotalFrames()};
  director().popScene();
}

void set_game_over_handler(GameOverHandler handler) { game_over_handler() = std::move(handler); }

void game_over_scene(int mode, const Score& score) {
  const PendingPop& pending = pending_pop();
  const engine::Scene* running = get_running_scene();
  // The level is being left this frame: the back action has dealt with its result.
  if (running && pending.scene == running && pending.frame == director().getTotalFrames()) return;
  // Only the running level ends its game; with no level running the call comes too late.
  Level* level = get_running_level();
  if (!level || !level->claim_result()) return;
  if (game_over_handler()) {
    game_over_handler()(mode, score);
    return;
  }
  MyLayer* screen = ScreenFactories::game_over ? ScreenFactories::game_over(mode, score) : nullptr;
  if (!screen) {
    SaveManager::delete_save();
    return;
  }
  engine::Scene* scene = create_scene(screen);
  const float duration = PreferenceManager::get_instance()->get_animation_speed();
  engine::Scene* shown = scene;
  if (duration > 0 && director().getSceneStackSize() > 0) {
    shown = engine::TransitionSlideInB::create(duration, scene);
  }
  change_to_scene(shown);
}

}  // namespace SceneManager
