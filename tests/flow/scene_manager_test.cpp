/*
 * Checks how the scene manager replaces, stacks and finds screens, and how it resumes a saved
 * game. Scene changes are followed by one step before the running screen is looked at. Save files
 * are written for real, both by a level and as damaged bytes.
 */
#include "flow/scene_manager.h"

#include <fstream>

#include "engine/core/layer.h"
#include "mode_fixture.h"
#include "persistence/save_manager.h"
#include "progress/progress_hooks.h"

namespace {

using SceneManagerTest = ModeFixture;

TEST_F(SceneManagerTest, ScreensSitAloneInTheirScenesAndAreFoundByTag) {
  engine::Layer* menu = engine::Layer::create();
  SceneManager::change_scene(menu);
  step(1);
  EXPECT_EQ(SceneManager::get_running_layer(), menu);
  EXPECT_EQ(menu->getLocalZOrder(), -5);
  EXPECT_EQ(SceneManager::get_running_level(), nullptr);
  EXPECT_FALSE(SceneManager::mode_is_running(1));
  // The bottom screen stays when the player goes back.
  SceneManager::previous_scene();
  step(1);
  EXPECT_EQ(SceneManager::get_running_layer(), menu);

  ASSERT_TRUE(SceneManager::level_scene(6, LevelData(), LevelBools()));
  step(1);
  ASSERT_NE(SceneManager::get_running_level(), nullptr);
  EXPECT_TRUE(SceneManager::mode_is_running(6));
  EXPECT_FALSE(SceneManager::mode_is_running(1));
  EXPECT_TRUE(ProgressHooks::is_mode_running(6));
  // Mode 11 is refused, and the return value is how a caller learns of it.
  EXPECT_FALSE(SceneManager::level_scene(11, LevelData(), LevelBools()));
}

TEST_F(SceneManagerTest, ResumingPushesTheSavedGameAndADamagedSaveIsDeleted) {
  engine::Layer* menu = engine::Layer::create();
  SceneManager::change_scene(menu);
  step(1);
  // No save has been written yet, so there is nothing to resume.
  EXPECT_FALSE(SceneManager::level_scene_load());

  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // load reads them.
  std::ofstream(SaveManager::file_path(), std::ios::binary) << "xy";
  EXPECT_FALSE(SceneManager::level_scene_load());
  EXPECT_FALSE(SaveManager::file_exists());

  ASSERT_TRUE(SceneManager::level_scene(5, LevelData(), LevelBools()));
  step(1);
  SceneManager::get_running_level()->save_game();
  // Replaces the level, so mode 5 can only be running again below because the save was loaded.
  SceneManager::change_scene(engine::Layer::create());
  step(1);
  ASSERT_TRUE(SceneManager::level_scene_load());
  step(1);
  ASSERT_TRUE(SceneManager::mode_is_running(5));
  // The game was saved before any swap was made, so it returns with 100 left.
  EXPECT_EQ(SceneManager::get_running_level()->get_calculator().swaps_left, 100);
  // Resuming pushed the level over the plain layer, so going back uncovers a screen that is no
  // level.
  SceneManager::previous_scene();
  step(1);
  EXPECT_EQ(SceneManager::get_running_level(), nullptr);
}

}  // namespace
