// The scene manager's screens for whole games: the back action, the end of a game while the
// game-over screen is still to come, reviving a saved game and the theme demo.
#include <fstream>
#include <optional>

#include "engine/core/label.h"
#include "engine/core/layer.h"
#include "flow/error_popup.h"
#include "flow/screen_factories.h"
#include "mode_fixture.h"
#include "persistence/save_manager.h"
#include "support/full_disk.h"
#include "ui_kit/achievement_display.h"
#include "presentation/asset_manager.h"
#include "ui_kit/my_layer_refreshable.h"
#include "ui_kit/screen_hooks.h"
#include "ui_kit/text_box.h"

namespace {

using SceneFlowTest = ModeFixture;

// A screen that counts how often it builds its content, as the menu that offers a saved game.
class CountingScreen : public MyLayerRefreshable {
 public:
  static CountingScreen* create() {
    auto* screen = new CountingScreen();
    if (!screen->init()) {
      delete screen;
      return nullptr;
    }
    screen->autorelease();
    return screen;
  }
  void create_nodes() override { ++builds; }
  int builds = 0;

 private:
  CountingScreen() : MyLayerRefreshable(false) {}
};

ErrorPopup* error_popup_on(engine::Node* screen) {
  for (engine::Node* child : screen->getChildren()) {
    if (auto* popup = dynamic_cast<ErrorPopup*>(child)) return popup;
  }
  return nullptr;
}

TEST_F(SceneFlowTest, DamagedSaveIsDeletedAndTheOfferingScreenSaysSoAndRebuilds) {
  CountingScreen* menu = CountingScreen::create();
  ASSERT_NE(menu, nullptr);
  SceneManager::change_scene(menu);
  step(1);
  const int builds = menu->builds;
  std::ofstream(SaveManager::file_path(), std::ios::binary) << "not a saved game";

  EXPECT_FALSE(SceneManager::level_scene_load());
  EXPECT_FALSE(SaveManager::file_exists());
  step(2);
  ErrorPopup* popup = error_popup_on(menu);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 999);
  EXPECT_EQ(popup->get_text_box()->get_label()->getString(), "Save Game corrupted!");
  EXPECT_NEAR(popup->getContentSize().width, menu->layer_size.width / 3, 0.5f);
  EXPECT_EQ(menu->builds, builds + 1) << "the menu forgets the game it offered";
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);

  wait(ErrorPopup::lifetime_seconds + 1.0f);
  EXPECT_EQ(error_popup_on(menu), nullptr);
}

// The disk takes no more: the running game says so once over the board and plays on; after a
// save that got through, the next failure says so again.
TEST_F(SceneFlowTest, FailedSaveShowsItsMessageOnTheLevelOnceAndTheGameGoesOn) {
  Level* level = start(7);
  ASSERT_NE(level, nullptr);
  std::optional<test_support::FullDisk> full(std::in_place, 16);
  swap(0, 0, 0, 1);
  settle();
  ErrorPopup* popup = error_popup_on(level);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->get_text_box()->get_label()->getString(), "Could not save the game");
  EXPECT_EQ(popup->getLocalZOrder(), 999);
  EXPECT_TRUE(level->is_input_enabled());
  // The message holds the screen for its few seconds, then play goes on under the same disk.
  wait(ErrorPopup::lifetime_seconds + 1.0f);
  EXPECT_EQ(error_popup_on(level), nullptr);
  swap(0, 0, 0, 1);
  settle();
  EXPECT_EQ(level->get_calculator().swapped, 2);
  EXPECT_EQ(error_popup_on(level), nullptr) << "a second failure in a row says nothing more";

  full.reset();
  swap(0, 0, 0, 1);
  settle();
  EXPECT_TRUE(SaveManager::file_exists());
  EXPECT_EQ(error_popup_on(level), nullptr);
  full.emplace(16);
  swap(0, 0, 0, 1);
  settle();
  EXPECT_NE(error_popup_on(level), nullptr);
  EXPECT_EQ(level->get_calculator().swapped, 4);
}

TEST_F(SceneFlowTest, BackActionAskedTwiceInOneFrameLeavesOnlyTheRunningScreen) {
  engine::Layer* base = start_base();
  engine::Layer* middle = engine::Layer::create();
  SceneManager::push_scene(middle);
  step(1);
  SceneManager::push_scene(engine::Layer::create());
  step(1);
  ASSERT_EQ(engine::Director::getInstance()->getSceneStackSize(), 3u);
  // A demo's time limit and its last swap can both fall into one frame.
  SceneManager::previous_scene();
  SceneManager::previous_scene();
  step(1);
  EXPECT_EQ(SceneManager::get_running_layer(), middle);
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
  SceneManager::previous_scene();
  step(1);
  SceneManager::previous_scene();
  step(1);
  EXPECT_EQ(SceneManager::get_running_layer(), base);
}

TEST_F(SceneFlowTest, ScreenKitGoesBackThroughTheStackAndShowsBannersOnTheRunningLevel) {
  start_base();
  EXPECT_EQ(SceneManager::get_running_my_layer(), nullptr) << "a plain layer is no game screen";
  ASSERT_TRUE(SceneManager::mode_demo(7));
  step(1);
  EXPECT_EQ(SceneManager::get_running_my_layer(), running());
  ScreenHooks::go_back();
  ScreenHooks::go_back();  // the second in the same frame is the same back action
  step(1);
  EXPECT_EQ(running(), nullptr);
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);

  // Championship unlocks Breach as its scene comes in; the banner lands on the level itself.
  Level* level = start(2);
  ASSERT_NE(level, nullptr);
  step(2);
  ASSERT_TRUE(unlocked("Breach"));
  int banners = 0;
  for (engine::Node* child : level->getChildren()) {
    banners += dynamic_cast<AchievementDisplay*>(child) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(banners, 1);
}

TEST_F(SceneFlowTest, FinishedGameWithoutAGameOverScreenDeletesItsSaveAndKeepsTheBoard) {
  SceneManager::set_game_over_handler(nullptr);
  ScreenFactories::game_over = nullptr;
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  swap(0, 0, 0, 1);
  settle();
  ASSERT_TRUE(SaveManager::file_exists());
  level->get_calculator().swaps_left = 1;
  wait(33.0f);
  ASSERT_TRUE(level->is_game_ended());
  wait(10.0f);
  // A restart must not offer a game that is over; the faded board stays where it was.
  EXPECT_FALSE(SaveManager::file_exists());
  EXPECT_EQ(running(), level);
  EXPECT_FALSE(level->is_input_enabled());
}

TEST_F(SceneFlowTest, ReviveContinuesTheSavedGameWithTenSwapsAndUnlocksLazarus) {
  EXPECT_FALSE(SceneManager::level_scene_revive());
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  swap(0, 0, 0, 1);
  settle();
  const auto saved_board = board(*level);
  const int swapped = level->get_calculator().swapped;
  ASSERT_TRUE(SceneManager::level_scene_revive());
  step(1);
  Level* revived = running();
  ASSERT_NE(revived, nullptr);
  ASSERT_NE(revived, level);
  EXPECT_EQ(revived->get_data().mode, 1);
  EXPECT_EQ(revived->get_calculator().swaps_left, 10);
  EXPECT_EQ(revived->get_calculator().swapped, swapped);
  EXPECT_EQ(board(*revived), saved_board);
  EXPECT_TRUE(revived->is_input_enabled());
  EXPECT_TRUE(unlocked("Lazarus"));
}

TEST_F(SceneFlowTest, ThemeDemoPlaysFreeplayInThatThemeThenGivesThePlayersThemeBack) {
  engine::Layer* base = start_base();
  ASSERT_EQ(AssetManager::get_instance()->active_theme(), 0);
  ASSERT_TRUE(SceneManager::theme_demo(2));
  step(1);
  ASSERT_NE(running(), nullptr);
  EXPECT_EQ(running()->get_data().mode, 7);
  EXPECT_TRUE(running()->get_bools().demo);
  EXPECT_EQ(AssetManager::get_instance()->active_theme(), 2);
  wait(46.0f);
  EXPECT_EQ(SceneManager::get_running_layer(), base);
  EXPECT_EQ(AssetManager::get_instance()->active_theme(), 0);
  EXPECT_FALSE(SaveManager::file_exists());
}

}  // namespace
