/*
 * Plays the timed, swap-counting and free modes and their demos as running levels and checks what
 * ends a game, what a swap costs and which achievements follow. A typical test starts a mode, sets
 * the board or the calculator's counters to just before the case of interest, and then swaps or
 * lets game time pass with wait and step. The counters have to be set after the start, since they
 * belong to the level it creates. A finished game shows first in is_game_ended and some seconds
 * later as an entry in game_overs, so tests wait in between.
 */
#include <typeinfo>

#include "engine/core/label.h"
#include "engine/platform/clock.h"
#include "level/header.h"
#include "mode_fixture.h"
#include "modes/level_championship.h"
#include "modes/level_combo.h"
#include "modes/level_custom.h"
#include "modes/level_freeplay.h"
#include "modes/level_puzzle.h"
#include "modes/level_standard.h"
#include "modes/level_strategy.h"
#include "modes/level_time_attack.h"
#include "modes/level_tutorial.h"
#include "persistence/save_manager.h"
#include "progress/user_manager.h"

namespace {

using StandardFamilyTest = ModeFixture;

// Row 0 "aabaad" with an 'a' above the 'b': swapping them makes a line of five, a combo that
// pays swaps where the mode rewards them.
const std::vector<std::string> kLineOfFive = {"ghehef", "fgfgfg", "efefef", "hehehe", "ghghgh",
                                              "fgfgfh", "gegcce", "fhaddc", "aabaad"};

TEST_F(StandardFamilyTest, CreateLevelForcesTheModeNumberAndBuildsEachModesClass) {
  const struct {
    int mode;
    const std::type_info& type;
  } cases[] = {{0, typeid(LevelTutorial)},
               {1, typeid(LevelStandard)},
               {2, typeid(LevelChampionship)},
               {5, typeid(LevelStrategy)},
               {6, typeid(LevelTimeAttack)},
               {7, typeid(LevelFreeplay)},
               {3, typeid(LevelPuzzle)},
               {4, typeid(LevelCombo)},
               {9, typeid(LevelPuzzleHardcore)},
               {10, typeid(LevelComboHardcore)},
               {8, typeid(LevelCustom)}};
  for (const auto& c : cases) {
    LevelData data;
    data.mode = 3;  // whatever the record says, the number asked for wins
    engine::RefPtr<Level> level(LevelFactory::create_level(c.mode, data, LevelBools()));
    ASSERT_NE(level.get(), nullptr) << "mode " << c.mode;
    // typeid gives the dynamic class through a reference to a polymorphic object, which is what is
    // wanted here. Asked of the pointer, it would give the pointer's static type.
    const Level& built = *level;
    EXPECT_EQ(typeid(built), c.type) << "mode " << c.mode;
    EXPECT_EQ(level->get_data().mode, c.mode);
  }
  // Unknown numbers have no level.
  for (int mode : {11, -1}) {
    EXPECT_EQ(LevelFactory::create_level(mode, LevelData(), LevelBools()), nullptr)
        << "mode " << mode;
  }
}

TEST_F(StandardFamilyTest, StandardTimerTakesASwapAndTheLastOneEndsTheGameWithoutAMove) {
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  ScoreCalculator& calculator = level->get_calculator();
  EXPECT_EQ(calculator.swaps_left, 10);
  ASSERT_NE(level->get_header()->get_timer_bar(), nullptr);
  EXPECT_FLOAT_EQ(level->get_header()->get_timer_bar()->get_allowed_time(), 32.0f);
  // Both counters are set together so that they agree. Two swaps leave one run of the timer that
  // costs a swap and one that ends the game.
  calculator.swaps_left = calculator.previous_swaps = 2;

  // Just past the 32 seconds allowed for a move, so the timer runs out once and not twice.
  wait(32.1f);
  EXPECT_EQ(calculator.swaps_left, 1);
  EXPECT_FALSE(level->is_game_ended());
  EXPECT_GT(level->get_header()->get_time(), 31.0f);  // refilled for the next move

  wait(32.0f);
  EXPECT_EQ(calculator.swaps_left, 0);
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_FALSE(level->is_input_enabled());
  EXPECT_FALSE(unlocked("Newbie"));  // no swap was made at all
  wait(10.0f);                       // the board falls out, then the result is handed on
  ASSERT_EQ(game_overs.size(), 1u);
  EXPECT_EQ(game_overs[0].mode, 1);
  // Swaps taken by the timer lower swaps_left but do not count as swaps made.
  EXPECT_EQ(game_overs[0].score.swapped, 0);
}

TEST_F(StandardFamilyTest, BoughtStartingTimeOf40HalvesTo20AtThe50thSwap) {
  // Eight bought seconds on top of the usual 32 make the 40 in the test's name.
  UserManager::add_starting_time(8);
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  set_board({});
  // One short of the limit, so the next swap is the 50th and the allowed time is halved from 40 to
  // 20.
  level->get_calculator().swapped = 49;
  swap(0, 0, 0, 1);
  settle();
  EXPECT_FLOAT_EQ(level->get_header()->get_timer_bar()->get_allowed_time(), 20.0f);
}

// The last swap goes either in a swap of the player's or to the move timer; Newbie holds when
// the swaps made are exactly the starting ten, so none was ever gained.
struct NewbieCase {
  // The swaps already made, followed by who takes the last one and whether the achievement should
  // come.
  int swapped_before;
  bool by_swap;
  bool newbie;
};

// Read by the test's name in listings, instead of the case's raw bytes.
void PrintTo(const NewbieCase& c, std::ostream* os) {
  *os << c.swapped_before << " swaps, then " << (c.by_swap ? "a swap" : "the timer");
}

class NewbieTest : public ModeFixture, public ::testing::WithParamInterface<NewbieCase> {};

TEST_P(NewbieTest, NewbieOnlyForAGameThatNeverGainedASwap) {
  const NewbieCase c = GetParam();
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(unlocked("Newbie"));
  set_board({});
  // One swap is left, so whatever takes it ends the game. Starting from 9, the player's own swap
  // makes ten and unlocks; starting from 10 it makes eleven and does not. The timer adds nothing
  // to the count, so with it 10 unlocks and 11 does not.
  level->get_calculator().swaps_left = 1;
  level->get_calculator().swapped = c.swapped_before;
  if (c.by_swap) {
    swap(0, 0, 0, 1);
    settle();
  } else {
    wait(33.0f);
  }
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_EQ(unlocked("Newbie"), c.newbie);
}

INSTANTIATE_TEST_SUITE_P(LastSwap, NewbieTest,
                         ::testing::Values(NewbieCase{9, true, true}, NewbieCase{10, true, false},
                                           NewbieCase{10, false, true},
                                           NewbieCase{11, false, false}),
                         [](const ::testing::TestParamInfo<NewbieCase>& info) {
                           return std::to_string(info.param.swapped_before) + "SwapsThen" +
                                  (info.param.by_swap ? "ASwap" : "TheTimer");
                         });

TEST_F(StandardFamilyTest, StrategyStartsWithNinetyExtraSwapsNoTimerAndGainsNone) {
  UserManager::set_starting_swaps(10);
  Level* level = start(5);
  ASSERT_NE(level, nullptr);
  // The mode adds 90 to the player's starting swaps, which are 10 here.
  EXPECT_EQ(level->get_calculator().swaps_left, 100);
  Header* header = level->get_header();
  EXPECT_TRUE(header->module_enabled(Header::SWAPS));
  EXPECT_TRUE(header->module_enabled(Header::SCORE));
  EXPECT_TRUE(header->module_enabled(Header::MULTIPLIER));
  EXPECT_FALSE(header->module_enabled(Header::BAR));
  EXPECT_EQ(header->get_timer_bar(), nullptr);
  EXPECT_FALSE(header->module_enabled(Header::SWAPS_GAINED));
  // Two minutes would cost Standard several swaps through its move timer; without one the number
  // stands still.
  wait(120.0f);
  EXPECT_EQ(level->get_calculator().swaps_left, 100);

  // The line of five that pays Standard its combo swaps only costs Strategy its swap.
  set_board(kLineOfFive);
  // The board lists its top row first, so row 0 is its last string. The swap turns "aabaad" into
  // "aaaaad".
  swap(0, 2, 1, 2);
  settle();
  // The five a go first. The rows above then drop in five of the six columns, which lines up ddd
  // and, above it, ccc: 5 + 3 + 3.
  EXPECT_EQ(level->get_calculator().destroyed, 11);
  // The swap itself is paid for and nothing comes back, hence 100 - 1.
  EXPECT_EQ(level->get_calculator().swaps_left, 99);
}

TEST_F(StandardFamilyTest, StandardPaysTheCombosSwapsOnTheSameBoard) {
  Level* level = start(1);
  ASSERT_NE(level, nullptr);
  set_board(kLineOfFive);
  swap(0, 2, 1, 2);
  settle();
  // The reward is read from the combo table, so changing its value does not break this test. The
  // lines that form while the blocks fall add no swaps of their own.
  EXPECT_EQ(level->get_calculator().swaps_left, 10 - 1 + Turn::combos[1].swaps);
}

TEST_F(StandardFamilyTest, StrategyAddsTheBoughtStartingSwaps) {
  UserManager::set_starting_swaps(15);
  Level* level = start(5);
  ASSERT_NE(level, nullptr);
  // The bought swaps are added to the 90 and not absorbed by them: 15 + 90.
  EXPECT_EQ(level->get_calculator().swaps_left, 105);
}

// Bonuses are stored for the player before either game starts. Standard takes them over, with 32 +
// 10 seconds, while Championship keeps the plain 10 swaps, 32 seconds and no multiplier.
TEST_F(StandardFamilyTest, ChampionshipIgnoresBoughtBonusesThatStandardApplies) {
  UserManager::set_starting_swaps(25);
  UserManager::add_starting_time(10);
  UserManager::add_multiplier(3);
  const struct {
    int mode;
    int swaps;
    float time;
    int user_multiplier;
  } cases[] = {{1, 25, 42.0f, 3}, {2, 10, 32.0f, 0}};
  for (const auto& c : cases) {
    Level* level = start(c.mode);
    ASSERT_NE(level, nullptr);
    const ScoreCalculator& calculator = level->get_calculator();
    EXPECT_EQ(calculator.swaps_left, c.swaps) << "mode " << c.mode;
    EXPECT_EQ(calculator.user_multiplier, c.user_multiplier) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(level->get_header()->get_timer_bar()->get_allowed_time(), c.time);
    EXPECT_EQ(level->get_header()->get_swaps_label()->getString(),
              "Swaps left: " + std::to_string(c.swaps));
    // Breach comes with the first Championship game.
    EXPECT_EQ(unlocked("Breach"), c.mode == 2) << "mode " << c.mode;
  }
}

TEST_F(StandardFamilyTest, ChampionshipDealsTheSameBoardWhateverTheClockSays) {
  std::vector<std::vector<std::string>> boards;
  for (int mode : {2, 2, 1, 1}) {
    // The number of boards so far is 0 to 3, so each start sees a different time. Equal
    // Championship boards therefore cannot come from an equal clock.
    engine::Clock::pin((1'700'000'000'000LL + 7919LL * static_cast<long long>(boards.size())) *
                       1'000'000LL);
    Level* level = start(mode);
    ASSERT_NE(level, nullptr);
    boards.push_back(board(*level));
  }
  EXPECT_EQ(boards[0], boards[1]);
  // Standard takes its blocks from the clock, so the same two clocks give two boards.
  EXPECT_NE(boards[2], boards[3]);
  // The two modes must not share a board by accident, which would make the first comparison say
  // little.
  EXPECT_NE(boards[0], boards[2]);
}

TEST_F(StandardFamilyTest, TimeAttackEndsOneHundredSecondsAfterPlayStarts) {
  Level* level = start(6);
  ASSERT_NE(level, nullptr);
  Header* header = level->get_header();
  EXPECT_TRUE(header->module_enabled(Header::BAR));
  EXPECT_TRUE(header->module_enabled(Header::SCORE));
  EXPECT_FALSE(header->module_enabled(Header::SWAPS));
  EXPECT_FALSE(header->module_enabled(Header::MULTIPLIER));
  // The bar measures the whole game here and is not refilled after a move as in Standard.
  EXPECT_EQ(header->get_timer_bar()->get_bar_mode(), TimerBar::WHOLE_GAME);
  // The two waits put the end between 99.5 and 100.1 seconds. No move is made, so the countdown
  // does not rest in between.
  wait(99.5f);
  EXPECT_FALSE(level->is_game_ended());
  EXPECT_TRUE(level->is_input_enabled());
  wait(0.6f);
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_FALSE(level->is_input_enabled());
  wait(10.0f);
  ASSERT_EQ(game_overs.size(), 1u);
  EXPECT_EQ(game_overs[0].mode, 6);
}

// Plays a whole game frame by frame and keeps two counts apart: frames in which the countdown ran
// and frames that passed in all. The first has to come to 100 seconds at 60 frames each, and the
// second has to be longer by the time the moves took.
TEST_F(StandardFamilyTest, TimeAttackCountdownRestsWhileMovesPlayOutAndRunsOneHundredSeconds) {
  Level* level = start(6);
  ASSERT_NE(level, nullptr);
  const auto first_frame = engine::Director::getInstance()->getTotalFrames();
  auto frames = [&] { return engine::Director::getInstance()->getTotalFrames() - first_frame; };
  int moves = 0;
  int idle = 0;
  long running_frames = 0;
  bool ended_mid_move = false;
  auto frame = [&] {
    // The timer is asked before the step, since the step may stop it or end the game.
    if (level->get_header()->timer_running()) ++running_frames;
    step(1);
    ended_mid_move = ended_mid_move || (level->is_game_ended() && !level->is_move_finished());
  };
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // The limit of 400 seconds makes the test fail instead of hanging if the game does not end.
  while (!level->is_game_ended() && frames() < 400 * 60) {
    // The player thinks for a second between moves; only then does the countdown run for long.
    if (!level->is_input_enabled() || idle++ < 60) {
      frame();
      continue;
    }
    idle = 0;
    // Alternates between the column pairs 0-1 and 1-2, so that a swap is not simply undone by the
    // next.
    const int column = moves++ % 2;
    // The touch is sent phase by phase, with a counted frame after each, so that no frame of a
    // move is missing from the two counts.
    dispatcher->dispatchTouch(engine::TouchPhase::Began, cell(0, column));
    frame();
    dispatcher->dispatchTouch(engine::TouchPhase::Moved, cell(0, column + 1));
    frame();
    dispatcher->dispatchTouch(engine::TouchPhase::Ended, cell(0, column + 1));
    frame();
  }
  // A hundred seconds of the running timer; the moves' own time comes on top.
  EXPECT_GT(moves, 30);
  // Two frames of tolerance cover the start and the last step.
  EXPECT_NEAR(static_cast<double>(running_frames), 100.0 * 60, 2.0);
  EXPECT_GT(frames(), 105u * 60);
  // When the time is up during a move, the game may end only after that move has finished.
  EXPECT_FALSE(ended_mid_move);
  EXPECT_EQ(level->get_header()->get_time(), 0.0f);
  wait(10.0f);
  EXPECT_EQ(game_overs.size(), 1u);
}

TEST_F(StandardFamilyTest, TimeAttackSwapsAreNotCounted) {
  Level* level = start(6);
  ASSERT_NE(level, nullptr);
  set_board({});
  swap(0, 0, 0, 1);
  settle();
  EXPECT_EQ(level->get_calculator().swapped, 1);
  EXPECT_EQ(level->get_calculator().swaps_left, 10);
  // The countdown rested while the move played out: the move's own time is not taken from it.
  EXPECT_GT(level->get_data().elapsed_seconds + level->get_header()->get_time(), 100.1f);
}

class TimelordTest : public ModeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TimelordTest, TimelordFor350DestroyedBlocksNotFor349) {
  Level* level = start(6);
  ASSERT_NE(level, nullptr);
  // The counter is set directly, so that the count at the end is exactly the value tested.
  level->get_calculator().destroyed = GetParam();
  // One second past the countdown, since the achievement is decided when the game ends.
  wait(101.0f);
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_EQ(unlocked("Timelord"), GetParam() >= 350);
}

INSTANTIATE_TEST_SUITE_P(DestroyedBlocks, TimelordTest, ::testing::Values(349, 350));

TEST_F(StandardFamilyTest, FreeplayCountsNoSwapsAndNeverEnds) {
  Level* level = start(7);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_header()->get_timer_bar(), nullptr);
  // Twelve swaps are more than the ten a game starts with, so a mode that counted them would have
  // ended by then.
  for (int i = 0; i < 12; ++i) {
    swap(0, i % 2, 0, i % 2 + 1);
    settle();
  }
  EXPECT_EQ(level->get_calculator().swapped, 12);
  EXPECT_EQ(level->get_calculator().swaps_left, 10);
  // Ten idle minutes show that no hidden time limit ends the game either.
  wait(600.0f);
  EXPECT_FALSE(level->is_game_ended());
  EXPECT_TRUE(level->is_input_enabled());
  EXPECT_TRUE(game_overs.empty());
}

TEST_F(StandardFamilyTest, DemoEndsAtItsFifteenthSwapAndReturnsUnsaved) {
  // The demo runs on top of this layer and has to come back to it, so the layer must be running
  // first.
  engine::Layer* base = start_base();
  // Freeplay, as the theme store shows it: Standard would run out of its ten swaps first.
  ASSERT_TRUE(SceneManager::mode_demo(7));
  step(1);
  ASSERT_NE(running(), nullptr);
  for (int i = 0; i < 14; ++i) {
    swap(0, i % 2, 0, i % 2 + 1);
    settle();
  }
  // After 14 swaps the demo must still be there; otherwise the check below would also pass for one
  // that ended too early.
  ASSERT_NE(running(), nullptr);
  EXPECT_EQ(running()->get_calculator().swapped, 14);
  swap(0, 0, 0, 1);
  // One frame without settling is enough: the demo leaves as soon as the swap is made and does not
  // wait for the move to play out.
  step(1);
  EXPECT_EQ(SceneManager::get_running_layer(), base);
  // The demo's scene is off the stack again, so repeated demos do not pile up.
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
  EXPECT_FALSE(SaveManager::file_exists());
}

struct DemoTime {
  int mode;
  float seconds;
};

// Read by the test's name in listings, instead of the case's raw bytes.
void PrintTo(const DemoTime& c, std::ostream* os) {
  *os << "mode " << c.mode << ", " << c.seconds << " s";
}

class DemoTimeTest : public ModeFixture, public ::testing::WithParamInterface<DemoTime> {};

TEST_P(DemoTimeTest, DemoReturnsWhenItsTimeIsUp) {
  const DemoTime c = GetParam();
  engine::Layer* base = start_base();
  ASSERT_TRUE(SceneManager::mode_demo(c.mode));
  step(1);
  ASSERT_NE(running(), nullptr);
  EXPECT_EQ(running()->get_demo_seconds(), static_cast<int>(c.seconds));
  // The two waits bracket the end: half a second before it the demo still runs, and half a second
  // after it the layer below is back.
  wait(c.seconds - 0.5f);
  EXPECT_NE(running(), nullptr);
  wait(1.0f);
  EXPECT_EQ(SceneManager::get_running_layer(), base);
  // A demo leaves no result behind, whether or not its game was over.
  EXPECT_TRUE(game_overs.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, DemoTimeTest,
                         ::testing::Values(DemoTime{1, 45.0f}, DemoTime{6, 15.0f},
                                           DemoTime{7, 45.0f}),
                         [](const ::testing::TestParamInfo<DemoTime>& info) {
                           return "Mode" + std::to_string(info.param.mode);
                         });

TEST_F(StandardFamilyTest, DemoThatRunsOutOfSwapsReturnsInsteadOfShowingTheResult) {
  engine::Layer* base = start_base();
  ASSERT_TRUE(SceneManager::mode_demo(1));
  step(1);
  ASSERT_NE(running(), nullptr);
  // With one swap left, the move timer of 32 seconds ends the game before the demo's own 45
  // seconds are up.
  running()->get_calculator().swaps_left = 1;
  wait(33.0f);
  EXPECT_EQ(SceneManager::get_running_layer(), base);
  // The result of a real game arrives some seconds after its end, so the list is checked again
  // only after that delay.
  wait(10.0f);
  EXPECT_TRUE(game_overs.empty());
}

// Nine block types on the board when a move settles: Cloud9 in the scored modes, and Falcon9
// too within the game's first two minutes; Freeplay pays neither.
struct NineTypesCase {
  // elapsed is the game time in seconds before the move that triggers the check.
  int mode;
  float elapsed;
  bool cloud9;
  bool falcon9;
};

// Read by the test's name in listings, instead of the case's raw bytes.
void PrintTo(const NineTypesCase& c, std::ostream* os) {
  *os << "mode " << c.mode << " after " << c.elapsed << " s";
}

class NineTypesTest : public ModeFixture, public ::testing::WithParamInterface<NineTypesCase> {};

TEST_P(NineTypesTest, NineTypesUnlockCloud9AndFalcon9OnlyInTheirModesAndTime) {
  const NineTypesCase c = GetParam();
  Level* level = start(c.mode);
  ASSERT_NE(level, nullptr);
  set_board({});
  // Both values are set before the swap, because the achievements are decided when a move settles.
  // At 60 and 100 seconds the game is inside the two minutes; at 121 it is past them and Cloud9
  // alone remains.
  level->get_calculator().number_of_types = 9;
  level->get_data().elapsed_seconds = c.elapsed;
  swap(0, 0, 0, 1);
  settle();
  EXPECT_EQ(unlocked("Cloud9"), c.cloud9);
  EXPECT_EQ(unlocked("Falcon9"), c.falcon9);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, NineTypesTest,
    ::testing::Values(NineTypesCase{1, 60, true, true}, NineTypesCase{2, 60, true, true},
                      NineTypesCase{5, 60, true, true}, NineTypesCase{6, 100, true, true},
                      NineTypesCase{1, 121, true, false}, NineTypesCase{7, 10, false, false}),
    [](const ::testing::TestParamInfo<NineTypesCase>& info) {
      // The time is cut to an integer because a float would print with a decimal point, which
      // GoogleTest does not accept in a name.
      return "Mode" + std::to_string(info.param.mode) + "After" +
             std::to_string(static_cast<int>(info.param.elapsed)) + "s";
    });

}  // namespace
