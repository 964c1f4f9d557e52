#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/audio.h"
#include "engine/ui/button.h"
#include "flow/scene_manager.h"
#include "persistence/preference_manager.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"
#include "support/headless_director.h"
#include "support/headless_game.h"
#include "ui_kit/my_layer.h"

// The store and the mode selection on a headless game: a fresh player, the start-up hooks, and
// screens switched by the real scene manager.
class StoreModesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<test_support::HeadlessGame>("tumbrix-store-modes");
  }

  void TearDown() override {
    engine::Director::destroyInstance();
    AchievementManager::destroy_instance();
    PreferenceManager::destroy_instance();
    StoreManager::destroy_instance();
    ProgressHooks::reset();
    game.reset();
  }

  static StoreManager& store() { return *StoreManager::get_instance(); }
  static int coins() { return store().get_currency(); }
  // Starts the balance at exactly n coins.
  static void give_coins(int n) { store().add_currency(n - coins()); }

  // A screen in place of the running one, entered.
  template <typename Screen>
  static Screen* show(Screen* screen) {
    SceneManager::change_scene(screen);
    step(2);
    return screen;
  }
  static MyLayer* running() { return SceneManager::get_running_my_layer(); }

  static void step(int frames = 1) { test_support::step(frames); }
  static void wait(float seconds) { test_support::wait(seconds); }
  // A finger down and up on the node's centre in one frame; two calls land in the same frame.
  static void tap(const engine::Node* node) { test_support::tap(test_support::centre_of(node)); }

  static std::string last_sound() {
    auto* audio = dynamic_cast<engine::SilentAudio*>(&engine::Audio::getInstance());
    return audio != nullptr ? audio->getLastEffect() : "";
  }

  // Whether a label under the node shows the text.
  static bool shows_text(const engine::Node* node, const std::string& text) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
      if (label->getString() == text) return true;
    }
    for (const engine::Node* child : node->getChildren()) {
      if (shows_text(child, text)) return true;
    }
    return false;
  }

  std::unique_ptr<test_support::HeadlessGame> game;
};

// The first node under root (root included) of type T that the predicate accepts.
template <typename T, typename Predicate>
T* find_node(engine::Node* root, Predicate accept) {
  if (root == nullptr) return nullptr;
  if (auto* node = dynamic_cast<T*>(root); node != nullptr && accept(node)) return node;
  for (engine::Node* child : root->getChildren()) {
    if (T* found = find_node<T>(child, accept)) return found;
  }
  return nullptr;
}
