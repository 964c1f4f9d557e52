#include <fstream>

#include "board/block.h"
#include "level/header.h"
#include "level/level_save_manager.h"
#include "level_fixture.h"
#include "persistence/save_manager.h"
#include "progress/user_manager.h"

namespace {

class LevelSaveTest : public LevelFixture {
 protected:
  // The saved game brought back as the running screen, as a new start of the program would.
  Level* restore(bool revive = false) {
    Level* restored = revive ? LevelSaveManager::load_game_revive() : LevelSaveManager::load_game();
    if (!restored) return nullptr;
    engine::Director::getInstance()->replaceScene(SceneManager::create_scene(restored));
    level = restored;
    step(1);
    return restored;
  }
};

TEST_F(LevelSaveTest, RestoredGameIsTheSavedOneAndIsNeitherGeneratedNorChecked) {
  ASSERT_NE(start(1), nullptr);
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  wait(3.5f);
  // A line on the board shows the restored game neither regenerates nor checks it.
  for (int c = 0; c < 3; ++c) level->get_field()->items[8][c]->change_type('a');
  level->get_calculator().score = 4321;
  level->save_game();
  const auto saved_board = board();
  const float saved_time = level->get_header()->get_time();
  const uint32_t saved_state = level->get_field()->generator.get_x();
  const float elapsed = level->get_data().elapsed_seconds;

  Level* restored = restore();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->get_data().mode, 1);
  EXPECT_EQ(board(), saved_board);
  EXPECT_EQ(restored->get_calculator().score, 4321u);
  EXPECT_EQ(restored->get_calculator().swaps_left, 9);
  EXPECT_EQ(restored->get_calculator().swapped, 1);
  EXPECT_NEAR(restored->get_header()->get_time(), saved_time, 2 * kFrame);
  EXPECT_EQ(restored->get_field()->generator.get_x(), saved_state);
  EXPECT_NEAR(restored->get_data().elapsed_seconds, elapsed, 2 * kFrame);
  EXPECT_TRUE(restored->is_input_enabled());
}

TEST_F(LevelSaveTest, RestoredChampionshipKeepsItsSwapsAndRevivePaysTenAndAFreshTimer) {
  ASSERT_NE(start(2), nullptr);
  set_board({});
  level->get_calculator().swaps_left = 3;
  swap(0, 0, 0, 1);
  settle();
  // A multiplier bought in the meantime stays out of a resumed Championship game too.
  UserManager::add_multiplier(3);
  Level* restored = restore();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->get_calculator().swaps_left, 2);
  EXPECT_EQ(restored->get_calculator().user_multiplier, 0);

  UserManager::add_starting_time(8);
  restored = restore(/*revive=*/true);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->get_calculator().swaps_left, 10);
  EXPECT_NEAR(restored->get_header()->get_time(), 40.0f, 2 * kFrame);
  EXPECT_FALSE(restored->is_game_ended());
}

TEST_F(LevelSaveTest, SaveWhoseBoardDisagreesWithItsSizeIsDeletedNotRestored) {
  ASSERT_NE(start(1), nullptr);
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  SaveGame game = LevelSaveManager::make_save(*level);
  game.data.level_data.width = 7;  // the board is still 6 columns wide
  ASSERT_TRUE(SaveManager::save(game));
  EXPECT_EQ(LevelSaveManager::load_game(), nullptr);
  EXPECT_FALSE(SaveManager::file_exists());
}

TEST_F(LevelSaveTest, DemosTheTutorialAndEndedGamesAreNeverSaved) {
  ASSERT_NE(start(7), nullptr);
  level->enable_demo();
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  level->save_game();
  EXPECT_FALSE(SaveManager::file_exists());

  ASSERT_NE(start(1), nullptr);
  set_board({});
  level->game_over(1);
  level->save_game();
  EXPECT_FALSE(SaveManager::file_exists());
}

}  // namespace
