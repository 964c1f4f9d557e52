#include "flow/scene_manager.h"

#include <cstdint>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "flow/error_popup.h"
#include "flow/screen_factories.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "modes/level_factory.h"
#include "modes/level_loader.h"
#include "persistence/preference_manager.h"
#include "persistence/save_manager.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"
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

void change_scene(engine::Node* layer) { change_to_scene(create_scene(layer)); }

void push_scene(engine::Node* layer) { push_to_scene(create_scene(layer)); }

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
  Level* level = demo_level(mode);
  if (!level) return false;
  push_scene(level);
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

void store_scene_popup() {
  if (!ScreenFactories::store) return;
  MyLayer* store = ScreenFactories::store();
  if (!store) return;
  const float duration = 1.5f * PreferenceManager::get_instance()->get_animation_speed();
  push_to_scene(engine::TransitionFlipY::create(duration, create_scene(store)));
}

void previous_scene() {
  if (director().getSceneStackSize() <= 1) return;
  PendingPop& pending = pending_pop();
  const engine::Scene* running = get_running_scene();
  if (running && pending.scene == running && pending.frame == director().getTotalFrames()) return;
  pending = {running, director().getTotalFrames()};
  director().popScene();
}

void set_game_over_handler(GameOverHandler handler) { game_over_handler() = std::move(handler); }

void game_over_scene(int mode, const Score& score) {
  if (game_over_handler()) {
    game_over_handler()(mode, score);
    return;
  }
  SaveManager::delete_save();
}

}  // namespace SceneManager
