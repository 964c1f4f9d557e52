// The saved game brought back as a running level: the record restores the level of its mode as
// it was, and a record that cannot be restored is deleted rather than shown.
#include <fstream>

#include "board/block.h"
#include "level/header.h"
#include "level/level_save_manager.h"
#include "mode_fixture.h"
#include "modes/level_loader.h"
#include "persistence/save_manager.h"
#include "progress/user_manager.h"

namespace {

class LevelRestoreTest : public ModeFixture {
 protected:
  // The saved game brought back as the running screen, as a new start of the program would.
  Level* restore(bool revive = false) {
    Level* restored = revive ? LevelLoader::load_game_revive() : LevelLoader::load_game().level;
    if (!restored) return nullptr;
    engine::Director::getInstance()->replaceScene(SceneManager::create_scene(restored));
    step(1);
    return restored;
  }
};

TEST_F(LevelRestoreTest, RestoredGameIsTheSavedOneAndIsNeitherGeneratedNorChecked) {
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  wait(3.5f);
  // A line on the board shows the restored game neither regenerates nor checks it.
  for (int c = 0; c < 3; ++c) level->get_field()->items[8][c]->change_type('a');
  level->get_calculator().score = 4321;
  ASSERT_TRUE(level->save_game());
  const auto saved_board = board(*level);
  const float saved_time = level->get_header()->get_time();
  const uint32_t saved_state = level->get_field()->generator.get_x();
  const float elapsed = level->get_data().elapsed_seconds;

  Level* restored = restore();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->get_data().mode, 1);
  EXPECT_EQ(board(*restored), saved_board);
  EXPECT_EQ(restored->get_calculator().score, 4321u);
  EXPECT_EQ(restored->get_calculator().swaps_left, 9);
  EXPECT_EQ(restored->get_calculator().swapped, 1);
  EXPECT_NEAR(restored->get_header()->get_time(), saved_time, 2 * kFrame);
  EXPECT_EQ(restored->get_field()->generator.get_x(), saved_state);
  EXPECT_NEAR(restored->get_data().elapsed_seconds, elapsed, 2 * kFrame);
  EXPECT_TRUE(restored->is_input_enabled());
}

TEST_F(LevelRestoreTest, RestoredChampionshipKeepsItsSwapsAndRevivePaysTenAndAFreshTimer) {
  Level* level = start(2);
  ASSERT_NE(level, nullptr);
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

TEST_F(LevelRestoreTest, SaveWhoseBoardDisagreesWithItsSizeIsDeletedNotRestored) {
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  SaveGame game = LevelSaveManager::make_save(*level);
  game.data.level_data.width = 7;  // the board is still 6 columns wide
  ASSERT_TRUE(SaveManager::save(game));
  const LoadedLevel loaded = LevelLoader::load_game();
  EXPECT_EQ(loaded.level, nullptr);
  EXPECT_EQ(loaded.refusal, SaveRefusal::unfit);
  EXPECT_FALSE(SaveManager::file_exists());
}

// One read tells the caller why there is no game to restore; only a missing file is left alone.
TEST_F(LevelRestoreTest, RefusalSaysWhyAndEveryRefusedFileIsDeleted) {
  LoadedLevel loaded = LevelLoader::load_game();
  EXPECT_EQ(loaded.level, nullptr);
  EXPECT_EQ(loaded.refusal, SaveRefusal::missing);

  std::ofstream(SaveManager::file_path(), std::ios::binary) << "not a saved game";
  loaded = LevelLoader::load_game();
  EXPECT_EQ(loaded.level, nullptr);
  EXPECT_EQ(loaded.refusal, SaveRefusal::damaged);
  EXPECT_EQ(loaded.reason, "save corrupted");
  EXPECT_FALSE(SaveManager::file_exists());

  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  SaveGame game = LevelSaveManager::make_save(*level);
  game.field.board[0] = 'z';  // no block has this type
  ASSERT_TRUE(SaveManager::save(game));
  loaded = LevelLoader::load_game();
  EXPECT_EQ(loaded.level, nullptr);
  EXPECT_EQ(loaded.refusal, SaveRefusal::invalid);
  EXPECT_FALSE(SaveManager::file_exists());

  game = LevelSaveManager::make_save(*level);
  game.data.level_data.mode = 11;  // no mode has this number
  ASSERT_TRUE(SaveManager::save(game));
  loaded = LevelLoader::load_game();
  EXPECT_EQ(loaded.level, nullptr);
  EXPECT_EQ(loaded.refusal, SaveRefusal::unfit);
  EXPECT_FALSE(SaveManager::file_exists());
}

}  // namespace
