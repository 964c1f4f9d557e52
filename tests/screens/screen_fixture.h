#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/ui/button.h"
#include "flow/scene_manager.h"
#include "headless_game.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "persistence/save_manager.h"
#include "persistence/preference_manager.h"
#include "progress/achievement.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"

// The game's screens on a headless director: shipped assets, a fresh player in a throwaway
// folder, a pinned clock and the start-up hooks with the real screens. Level-ups never roll the
// rare bonus, so their coins are the plain ones.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    writable = headless_game::set_up("tumbrix-screens");
    ProgressHooks::roll = [](int) { return false; };
  }

  void TearDown() override {
    engine::Director::destroyInstance();
    SceneManager::set_game_over_handler(nullptr);
    ProgressHooks::reset();
    AchievementManager::destroy_instance();
    PreferenceManager::destroy_instance();
    StoreManager::destroy_instance();
    headless_game::remove_folder(writable);
  }

  static void step(int frames) { headless_game::step(frames); }
  static void wait(float seconds) { headless_game::wait(seconds); }
  static bool unlocked(const std::string& id) { return headless_game::unlocked(id); }
  static int coins() { return StoreManager::get_instance()->get_currency(); }
  // What unlocking the achievement pays on its own.
  static int achievement_coins(const std::string& id) {
    Achievement* achievement = AchievementManager::get_instance()->find(id);
    return achievement ? achievement->reward : 0;
  }
  static engine::Node* running() { return SceneManager::get_running_layer(); }

  // A quick tap on the centre of a button, as a finger gives it.
  static void tap(engine::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::TouchPhase::Began, centre);
    step(1);
    dispatcher->dispatchTouch(engine::TouchPhase::Ended, centre);
    step(1);
  }

  static void back_key() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
    step(1);
  }

  std::filesystem::path writable;
};
