#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/ui/button.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "persistence/preference_manager.h"
#include "persistence/save_manager.h"
#include "progress/achievement.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "support/headless_game.h"

// The game's own screens (menu, game over) on a headless director: a fresh player with the
// start-up hooks and the real screens. Level-ups never roll the rare bonus, so their coins are
// the plain ones.
class GameScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<test_support::HeadlessGame>("tumbrix-game-screens");
    ProgressHooks::roll = [](int) { return false; };
    // A player who has finished the tutorial, so the menu is what shows.
    UserManager::set_tutorial_completed(true);
  }

  void TearDown() override {
    engine::Director::destroyInstance();
    SceneManager::set_game_over_handler(nullptr);
    ProgressHooks::reset();
    AchievementManager::destroy_instance();
    PreferenceManager::destroy_instance();
    StoreManager::destroy_instance();
    game.reset();
  }

  static void step(int frames) { test_support::step(frames); }
  static void wait(float seconds) { test_support::wait(seconds); }
  static bool unlocked(const std::string& id) { return test_support::unlocked(id); }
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
    const engine::Vec2 centre = test_support::centre_of(button);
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

  const test_support::TempFolder& writable() const { return game->writable(); }

  std::unique_ptr<test_support::HeadlessGame> game;
};
