/*
 * Runs whole levels under simulated time and checks the rules that set the play modes apart. Cases
 * build a mode by its number, set calculator counters close to a limit so that one swap or a short
 * wait crosses it, then read the result from the level, its header and the unlocked achievements.
 * The two demo cases skip the fixture's start helper and push a demo level over another scene,
 * because what they check is the return to that scene.
 */
#include "board/playing_field.h"
#include "level/header.h"
#include "level_fixture.h"
#include "modes/level_time_attack.h"
#include "progress/user_manager.h"

namespace {

using StandardModesTest = LevelFixture;

TEST_F(StandardModesTest, FactoryForcesTheModeNumberAndHasNoLevelForUnknownNumbers) {
  LevelData data;
  // Differs from every number in the loop below, so the check on the built level's mode passes
  // only if the factory overwrites it.
  data.mode = 4;
  for (int mode : {1, 2, 5, 6, 7}) {
    Level* built = start(mode, data);
    ASSERT_NE(built, nullptr) << mode;
    EXPECT_EQ(built->get_data().mode, mode);
  }
  for (int mode : {-1, 11}) {
    EXPECT_EQ(LevelFactory::create_level(mode, data, LevelBools()), nullptr) << mode;
  }
}

TEST_F(StandardModesTest, StandardTimerRefillsCostsASwapAndTakesTheLastSwapToGameOver) {
  ASSERT_NE(start(1), nullptr);
  Header* header = level->get_header();
  ASSERT_NE(header->get_timer_bar(), nullptr);
  EXPECT_FLOAT_EQ(header->get_timer_bar()->get_allowed_time(), 32.0f);
  wait(32.1f);
  EXPECT_EQ(level->get_calculator().swaps_left, 9);
  EXPECT_GT(header->get_time(), 31.5f);  // full again
  // Down to one swap, so the next expiry of the 32-second timer takes the last one and ends the
  // game.
  level->get_calculator().swaps_left = 1;
  wait(32.1f);
  EXPECT_EQ(level->get_calculator().swaps_left, 0);
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_FALSE(level->is_input_enabled());
  EXPECT_FALSE(unlocked("Newbie"));  // no swap was made at all
}

TEST_F(StandardModesTest, BoughtStartingTimeOf40HalvesTo20AtThe50thSwap) {
  // 32 seconds plus the 8 bought gives 40, the figure that is later halved.
  UserManager::add_starting_time(8);
  ASSERT_NE(start(1), nullptr);
  set_board({});
  level->get_calculator().swapped = 49;
  swap(0, 0, 0, 1);
  settle();
  EXPECT_FLOAT_EQ(level->get_header()->get_timer_bar()->get_allowed_time(), 20.0f);
}

TEST_F(StandardModesTest, NewbieOnlyForAPlayerWhoNeverGainedASwap) {
  // A game starts with 10 swaps. Ending on the tenth means just those were spent; an eleventh can
  // only have come from a gained swap.
  for (auto [swapped_before, newbie] : std::vector<std::pair<int, bool>>{{9, true}, {10, false}}) {
    // The framework has already run SetUp once. It is repeated per round so that Newbie, unlocked
    // by the first pair, cannot show up in the second.
    SetUp();
    ASSERT_NE(start(1), nullptr);
    set_board({});
    level->get_calculator().swaps_left = 1;
    level->get_calculator().swapped = swapped_before;
    swap(0, 0, 0, 1);
    settle();
    EXPECT_TRUE(level->is_game_ended());
    EXPECT_EQ(unlocked("Newbie"), newbie) << swapped_before;
    TearDown();
  }
}

TEST_F(StandardModesTest, StrategyStartsWith100SwapsNoTimerAndGainsNone) {
  ASSERT_NE(start(5), nullptr);
  EXPECT_EQ(level->get_calculator().swaps_left, 100);
  EXPECT_EQ(level->get_header()->get_timer_bar(), nullptr);
  EXPECT_FALSE(level->get_header()->module_enabled(Header::SWAPS_GAINED));
  // The last string is row 0. The swap turns it into aaaaad; once those five go, the falling
  // blocks line up ddd in row 0 and ccc in row 1, so 5 + 3 + 3 = 11 are destroyed.
  set_board(
      {"ghehef", "fgfgfg", "efefef", "hehehe", "ghghgh", "fgfgfh", "gegcce", "fhaddc", "aabaad"});
  swap(0, 2, 1, 2);
  settle();
  EXPECT_EQ(level->get_calculator().swaps_left, 99);
  EXPECT_EQ(level->get_calculator().destroyed, 11);
}

TEST_F(StandardModesTest, ChampionshipIgnoresBoughtBonusesAndDealsTheSameBoardEveryTime) {
  UserManager::add_starting_swaps(5);
  UserManager::add_multiplier(3);
  UserManager::add_starting_time(10);
  ASSERT_NE(start(2), nullptr);
  EXPECT_EQ(level->get_calculator().swaps_left, 10);
  EXPECT_EQ(level->get_calculator().user_multiplier, 0);
  EXPECT_FLOAT_EQ(level->get_header()->get_timer_bar()->get_allowed_time(), 32.0f);
  EXPECT_TRUE(unlocked("Breach"));
  const auto first = board();
  ASSERT_NE(start(2), nullptr);
  EXPECT_EQ(board(), first);
  // Standard mode still gets the purchases, 10 + 5 = 15 swaps, which shows that championship
  // ignored them rather than used them up.
  ASSERT_NE(start(1), nullptr);
  EXPECT_EQ(level->get_calculator().swaps_left, 15);
  EXPECT_EQ(level->get_calculator().user_multiplier, 3);
}

TEST_F(StandardModesTest, TimeAttackEndsAfter100SecondsWithoutCountingSwaps) {
  ASSERT_NE(start(6), nullptr);
  EXPECT_FALSE(level->get_header()->module_enabled(Header::SWAPS));
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  EXPECT_EQ(level->get_calculator().swaps_left, UserManager::get_starting_swaps());
  const float played = level->get_data().elapsed_seconds;
  // The countdown keeps running while a move plays out.
  const float left = level->get_header()->get_time();
  EXPECT_NEAR(played + left, 100.0f, 0.05f);
  // Measured from the time still on the clock, so the two waits stop 0.1 seconds before the end
  // and 0.1 seconds after it.
  wait(left - 0.1f);
  EXPECT_FALSE(level->is_game_ended());
  wait(0.2f);
  EXPECT_TRUE(level->is_game_ended());
}

TEST_F(StandardModesTest, TimelordFor350DestroyedBlocksNotFor349) {
  for (auto [destroyed, timelord] : std::vector<std::pair<int, bool>>{{349, false}, {350, true}}) {
    SetUp();
    ASSERT_NE(start(6), nullptr);
    // Must be set before game_over, which judges the achievement from this count.
    level->get_calculator().destroyed = destroyed;
    level->game_over(0.1f);
    EXPECT_EQ(unlocked("Timelord"), timelord) << destroyed;
    TearDown();
  }
}

TEST_F(StandardModesTest, FreeplayNeverEnds) {
  ASSERT_NE(start(7), nullptr);
  EXPECT_EQ(level->get_header()->get_timer_bar(), nullptr);
  wait(300);
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  EXPECT_FALSE(level->is_game_ended());
  EXPECT_TRUE(level->is_input_enabled());
}

TEST_F(StandardModesTest, DemoEndsAtItsFifteenthSwapAndReturnsToThePreviousScreen) {
  engine::Scene* below = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(below);
  step(1);
  Level* demo = LevelFactory::create_level(7, LevelData(), LevelBools());
  demo->enable_demo();
  engine::Director::getInstance()->pushScene(SceneManager::create_scene(demo));
  // The demo was not built by start(), so the fixture's level pointer has to be aimed at it by
  // hand.
  level = demo;
  step(1);
  set_board({});
  for (int i = 0; i < 14; ++i) {
    swap(0, 0, 0, 1);
    settle();
  }
  EXPECT_EQ(SceneManager::get_running_level(), demo);
  swap(0, 0, 0, 1);
  // The fifteenth swap takes the demo off the scene stack, so from here only the scene pointer is
  // compared.
  step(2);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), below);
}

TEST_F(StandardModesTest, DemoAlsoEndsAfterItsSeconds) {
  engine::Scene* below = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(below);
  step(1);
  // Mode 6 has its own 100-second clock, so a return after 15 seconds can only come from the demo
  // limit.
  Level* demo = LevelFactory::create_level(6, LevelData(), LevelBools());
  EXPECT_EQ(demo->get_demo_seconds(), 15);
  demo->enable_demo();
  engine::Director::getInstance()->pushScene(SceneManager::create_scene(demo));
  level = demo;
  wait(14.5f);
  EXPECT_EQ(SceneManager::get_running_level(), demo);
  wait(1);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), below);
}

}  // namespace
