#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/scroll_view.h"
#include "flow/scene_manager.h"
#include "presentation/asset_manager.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"
#include "screens/options.h"
#include "support/headless_game.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/screen_hooks.h"

// A fresh player on the shipped assets, with the game's start-up hooks, and the screens under
// test shown the way the game shows them: alone in a scene, switched to by the scene manager.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override { game = std::make_unique<test_support::HeadlessGame>("tumbrix-screens"); }

  void TearDown() override {
    engine::Director::destroyInstance();
    OptionsScreen::CloudActions::reset();
    ProgressHooks::reset();
    game.reset();
  }

  // Owns the themes as a purchase would have, then starts the asset manager afresh (a restart),
  // so its list of themes is built from them.
  static void own_themes(const std::vector<int>& ids) {
    for (int id : ids) StoreManager::get_instance()->unlock_theme(id);
    AssetManager::destroy_instance();
    AssetManager::get_instance();
  }

  template <typename Screen>
  static Screen* show(Screen* screen) {
    EXPECT_NE(screen, nullptr);
    SceneManager::change_scene(screen);
    step(2);
    return screen;
  }

  static void step(int frames) { test_support::step(frames); }

  template <typename T>
  static void collect(engine::Node* node, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(node)) out.push_back(found);
    for (engine::Node* child : node->getChildren()) collect(child, out);
  }
  template <typename T>
  static std::vector<T*> all(engine::Node* root) {
    std::vector<T*> out;
    collect(root, out);
    return out;
  }

  static std::vector<std::string> button_labels(engine::Node* root) {
    std::vector<std::string> out;
    for (MenuButton* button : all<MenuButton>(root))
      out.push_back(button->get_label()->getString());
    return out;
  }
  static MenuButton* button(engine::Node* root, const std::string& label) {
    for (MenuButton* found : all<MenuButton>(root)) {
      if (found->get_label()->getString() == label) return found;
    }
    return nullptr;
  }

  static engine::Vec2 centre_of(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
  }
  // A finger on the node's centre and off again, a frame apart, as a player taps.
  static void tap(const engine::Node* node) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 point = centre_of(node);
    dispatcher->dispatchTouch(engine::TouchPhase::Began, point);
    step(1);
    dispatcher->dispatchTouch(engine::TouchPhase::Ended, point);
    step(2);
  }
  static void press(engine::Node* root, const std::string& label) {
    MenuButton* found = button(root, label);
    ASSERT_NE(found, nullptr) << label;
    tap(found->get_button());
  }

  const test_support::TempFolder& writable() const { return game->writable(); }

  std::unique_ptr<test_support::HeadlessGame> game;
};
