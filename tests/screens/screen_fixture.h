#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/audio.h"
#include "engine/ui/button.h"
#include "flow/scene_manager.h"
#include "headless_game.h"
#include "persistence/preference_manager.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "ui_kit/my_layer.h"

// The game's screens on a headless director: the shipped assets, a fresh player in a throwaway
// folder, a pinned clock and the start-up hooks, so screens switch through the real scene
// manager.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override { writable = headless_game::set_up("tumbrix-screens"); }

  void TearDown() override {
    engine::Director::destroyInstance();
    AchievementManager::destroy_instance();
    PreferenceManager::destroy_instance();
    StoreManager::destroy_instance();
    headless_game::remove_folder(writable);
  }

  static StoreManager& store() { return *StoreManager::get_instance(); }
  static int coins() { return store().get_currency(); }
  // Starts the balance at exactly n coins.
  static void give_coins(int n) { store().add_currency(n - coins()); }

  // A screen as the bottom of the stack, entered.
  template <typename Screen>
  Screen* show(Screen* screen) {
    SceneManager::change_scene(screen);
    step(2);
    return screen;
  }
  static MyLayer* running() { return SceneManager::get_running_my_layer(); }

  static void step(int frames = 1) { headless_game::step(frames); }
  static void wait(float seconds) { headless_game::wait(seconds); }

  // A finger on the node's centre, lifted in the same place.
  static void tap(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    tap_at(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  }
  static void tap_at(const engine::Vec2& point) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::TouchPhase::Began, point);
    dispatcher->dispatchTouch(engine::TouchPhase::Ended, point);
  }

  static std::string last_sound() {
    auto* audio = dynamic_cast<engine::SilentAudio*>(&engine::Audio::getInstance());
    return audio != nullptr ? audio->getLastEffect() : "";
  }

  // The texts of the labels under the node, in tree order, visible or not.
  static std::vector<std::string> texts(const engine::Node* node) {
    std::vector<std::string> out;
    collect_texts(node, out);
    return out;
  }
  static bool shows_text(const engine::Node* node, const std::string& text) {
    for (const std::string& shown : texts(node)) {
      if (shown == text) return true;
    }
    return false;
  }

  std::filesystem::path writable;

 private:
  static void collect_texts(const engine::Node* node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
      out.push_back(label->getString());
    }
    for (const engine::Node* child : node->getChildren()) collect_texts(child, out);
  }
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
