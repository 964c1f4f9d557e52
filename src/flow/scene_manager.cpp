#include "flow/scene_manager.h"

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "level/level.h"
#include "level/level_save_manager.h"
#include "modes/level_factory.h"
#include "persistence/save_manager.h"

namespace SceneManager {

namespace {

engine::Director& director() { return *engine::Director::getInstance(); }

GameOverHandler& game_over_handler() {
  static GameOverHandler handler;
  return handler;
}

}  // namespace

engine::Scene* create_scene(engine::Node* layer) {
  engine::Scene* scene = engine::Scene::create();
  if (scene && layer) scene->addChild(layer, layerZOrder, layerTag);
  return scene;
}

void change_to_scene(engine::Scene* scene) {
  if (!scene) return;
  if (director().getRunningScene() || director().getSceneStackSize() > 0) {
    director().replaceScene(scene);
  } else {
    director().runWithScene(scene);
  }
}

void push_to_scene(engine::Scene* scene) {
  if (!scene) return;
  if (director().getRunningScene() || director().getSceneStackSize() > 0) {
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

bool level_scene_load() {
  Level* level = LevelSaveManager::load_game();
  if (!level) {
    SaveManager::delete_save();
    return false;
  }
  push_scene(level);
  return true;
}

void previous_scene() {
  // The stack's last screen stays: there is nothing behind it to go back to.
  if (director().getSceneStackSize() <= 1) return;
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
