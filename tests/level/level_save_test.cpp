#include <optional>

#include "board/block.h"
#include "engine/platform/file_utils.h"
#include "level/header.h"
#include "level_fixture.h"
#include "persistence/save_manager.h"
#include "support/full_disk.h"

namespace {

using LevelSaveTest = LevelFixture;

TEST_F(LevelSaveTest, DemosTheTutorialAndEndedGamesAreNeverSaved) {
  ASSERT_NE(start(Rules::free), nullptr);
  level->enable_demo();
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  level->save_game();
  EXPECT_FALSE(SaveManager::file_exists());

  ASSERT_NE(start(), nullptr);
  set_board({});
  level->game_over(1);
  level->save_game();
  EXPECT_FALSE(SaveManager::file_exists());
}

// A disk that takes no more than a few bytes: every save of a move fails, and the player hears of
// it once, not after every move; the game goes on. A save that gets through arms the message
// again for the next failure.
TEST_F(LevelSaveTest, FailedSaveIsReportedOnceUntilASaveSucceedsAndTheGameGoesOn) {
  int reports = 0;
  LevelHooks::save_failed = [&](Level& failed) {
    EXPECT_EQ(&failed, level.get());
    ++reports;
  };
  ASSERT_NE(start(), nullptr);
  set_board({});
  std::optional<test_support::FullDisk> full(std::in_place, 16);
  swap(0, 0, 0, 1);
  settle();
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(SaveManager::file_exists());
  EXPECT_TRUE(level->is_input_enabled());
  swap(0, 0, 0, 1);
  settle();
  EXPECT_FALSE(level->save_game());
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(level->get_calculator().swapped, 2);

  full.reset();
  EXPECT_TRUE(level->save_game());
  EXPECT_TRUE(SaveManager::file_exists());
  EXPECT_EQ(reports, 1);

  full.emplace(16);
  swap(0, 0, 0, 1);
  settle();
  EXPECT_EQ(reports, 2);
  // The earlier file is kept as it was: the failed write replaced nothing.
  EXPECT_EQ(SaveManager::load().data.score_save.swapped, 2);
}

// Written behind the frame, as the program does: the move's save only queues, and the writer's
// outcome reaches the player on a later frame, once for a run of failures.
TEST_F(LevelSaveTest, SaveWrittenBehindReportsItsFailureOnALaterFrameOnce) {
  int reports = 0;
  LevelHooks::save_failed = [&](Level&) { ++reports; };
  auto& files = engine::FileUtils::getInstance();
  files.setWriteBehind(true);
  ASSERT_NE(start(), nullptr);
  set_board({});
  {
    test_support::FullDisk full(16);
    swap(0, 0, 0, 1);
    settle();
    files.finishWrites();
    swap(0, 0, 0, 1);
    settle();
    files.finishWrites();
  }
  step(1);
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(SaveManager::file_exists());

  swap(0, 0, 0, 1);
  settle();
  files.finishWrites();
  step(1);
  EXPECT_TRUE(SaveManager::file_exists());
  EXPECT_EQ(SaveManager::load().data.score_save.swapped, 3);
  {
    test_support::FullDisk full(16);
    swap(0, 0, 0, 1);
    settle();
    files.finishWrites();
  }
  step(1);
  EXPECT_EQ(reports, 2);
  files.setWriteBehind(false);
}

}  // namespace
