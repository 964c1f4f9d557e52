// Every way out of a finished game records it exactly once; a demo never does.
#include "game_screen_fixture.h"
#include "level/header.h"
#include "screens/game_over.h"
#include "screens/game_start.h"
#include "screens/main_menu.h"

namespace {

class SceneCommitTest : public GameScreenFixture {
 protected:
  // A Time Attack game over the main menu, as "PLAY" and the mode selection start one.
  Level* start_over_menu(int mode = 6) {
    SceneManager::return_to_main_menu();
    step(1);
    Level* level = LevelFactory::create_level(mode, LevelData(), LevelBools());
    EXPECT_NE(level, nullptr);
    SceneManager::push_scene(level);
    step(1);
    return level;
  }
  static int plays() { return UserManager::get_mode_plays(6); }
};

TEST_F(SceneCommitTest, TheGameOverScreenRecordsTheGameOnceAndLeadsBackToTheMenu) {
  Level* level = start_over_menu();
  level->get_calculator().score = 4'321;
  wait(100.5f);
  ASSERT_TRUE(level->is_game_ended());
  wait(8.0f);
  auto* screen = dynamic_cast<GameOver*>(running());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(plays(), 1);
  EXPECT_EQ(UserManager::get_lifetime_games(), 1);
  back_key();
  step(2);
  EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr);
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
  EXPECT_EQ(plays(), 1);
}

TEST_F(SceneCommitTest, BackDuringTheEndAnimationRecordsOnceAndALateCallShowsNothing) {
  Level* level = start_over_menu();
  wait(100.5f);
  ASSERT_TRUE(level->is_game_ended());
  ASSERT_EQ(running(), level);
  engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
  // The level's own call to the game-over screen, in the same frame as the back key.
  SceneManager::game_over_scene(6, level->get_calculator().get_score());
  step(1);
  EXPECT_EQ(plays(), 1);
  EXPECT_FALSE(SaveManager::file_exists());
  wait(8.0f);
  EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr);
  EXPECT_EQ(plays(), 1);
  // Called again once the level has gone, nothing replaces the menu.
  SceneManager::game_over_scene(6, Score{});
  step(2);
  EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr);
}

TEST_F(SceneCommitTest, ALevelWhoseResultWasTakenGetsNoSecondGameOverScreen) {
  Level* level = start_over_menu();
  level->game_over(0.1f);
  wait(6.0f);
  ASSERT_NE(dynamic_cast<GameOver*>(running()), nullptr);
  EXPECT_TRUE(level->is_result_claimed());
  EXPECT_FALSE(level->claim_result());
  EXPECT_EQ(plays(), 1);
}

TEST_F(SceneCommitTest, LeavingAGameOverScreenBeforeItRecordsRecordsOnExit) {
  engine::RefPtr<Level> saved = LevelFactory::create_level(1, LevelData(), LevelBools());
  saved->save_game();
  SceneManager::return_to_main_menu();
  step(1);
  auto* screen = GameOver::create(1, Score{77, 77, 1, 3});
  SceneManager::push_scene(screen);
  step(1);
  ASSERT_FALSE(screen->is_committed());
  // The back key waits while the extra moves are offered; closing the program leaves anyway.
  back_key();
  EXPECT_EQ(running(), screen);
  engine::Director::destroyInstance();
  EXPECT_EQ(UserManager::get_mode_plays(1), 1);
  EXPECT_EQ(UserManager::get_last_score(1), 77u);
}

TEST_F(SceneCommitTest, LeavingAPuzzleOrComboScoreCardRecordsTheGameOnce) {
  for (int mode : {3, 4}) {
    Level* level = start_over_menu(mode);
    ASSERT_NE(level, nullptr) << mode;
    level->game_over(2.5f);
    step(2);
    ASSERT_TRUE(level->is_game_ended()) << mode;
    back_key();
    step(2);
    EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr) << mode;
    wait(10.0f);
    EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr) << mode;
    EXPECT_EQ(UserManager::get_mode_plays(mode), 1) << mode;
  }
}

TEST_F(SceneCommitTest, ADemoNeverRecordsAnything) {
  SceneManager::return_to_main_menu();
  step(1);
  ASSERT_TRUE(SceneManager::mode_demo(6));
  step(1);
  wait(20.0f);
  EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr);
  EXPECT_EQ(plays(), 0);
  EXPECT_EQ(UserManager::get_lifetime_games(), 0);
}

TEST_F(SceneCommitTest, BackgroundPausesARunningGameAndOnlyAPlayingOneResumes) {
  Level* level = start_over_menu();
  ASSERT_TRUE(level->get_header()->timer_running());
  pause_running_game();
  EXPECT_FALSE(level->get_header()->timer_running());
  EXPECT_FALSE(level->is_input_enabled());
  resume_running_game();
  EXPECT_TRUE(level->get_header()->timer_running());
  EXPECT_TRUE(level->is_input_enabled());

  // Left during its end, the game stays ended on return.
  level->game_over(2.5f);
  pause_running_game();
  resume_running_game();
  EXPECT_FALSE(level->is_input_enabled());
}

}  // namespace
