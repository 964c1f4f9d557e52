// The custom game: its set-up screen's widgets and links, and the games they start.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/slider.h"
#include "flow/game_result.h"
#include "flow/screen_factories.h"
#include "level/header.h"
#include "mode_fixture.h"
#include "modes/level_custom.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "progress/user_manager.h"
#include "screens/custom_preparation.h"
#include "support/headless_director.h"
#include "support/window_box.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/my_slider.h"

namespace {

using tumbrix::Checkbox;

// A case opens the set-up screen, changes it through slide and tick, and gets the running game
// from press_play; play_with does all of this in one call. The captions on the screen serve as
// lookup keys, so they have to match letter for letter, with the colon and space that end a
// slider's caption.
class CustomGameTest : public ModeFixture {
 protected:
  // Puts a new plain screen at the bottom of the stack and pushes the set-up over it, so each call
  // starts from an untouched set-up whatever ran before. The single frame lets the pushed screen
  // become the running one.
  CustomPreparation* open_setup(bool demo = false) {
    start_base();
    EXPECT_TRUE(ScreenFactories::custom_preparation);
    auto* setup = dynamic_cast<CustomPreparation*>(ScreenFactories::custom_preparation(demo));
    EXPECT_NE(setup, nullptr);
    SceneManager::push_scene(setup);
    step(1);
    return setup;
  }
  // Moves a slider the way its plus and minus buttons do, to the value.
  static void slide(CustomPreparation* setup, const std::string& caption, int value) {
    MySlider* slider = setup->find_slider(caption);
    // An ASSERT leaves only this helper, not the test that called it, which is why the helper
    // returns void and the caption is printed with the failure.
    ASSERT_NE(slider, nullptr) << caption;
    // The slider counts its percent from 0, while the value starts at the range's minimum. Value
    // less percent gives that minimum, so for "Block Types: ", which starts at 2, a wanted value
    // of 6 becomes percent 4.
    slider->get_slider()->setPercent(value - (slider->get_value() - slider->get_percent()));
    // Called by hand because cases read the set-up's data straight after sliding, with no frame in
    // between.
    slider->update();
  }
  static void tick(CustomPreparation* setup, const std::string& caption, bool on) {
    Checkbox* box = setup->find_checkbox(caption);
    ASSERT_NE(box, nullptr) << caption;
    box->set_enabled(on);
  }
  // "Play" as a finger presses it, then the new game's first frame.
  static LevelCustom* press_play(CustomPreparation* setup) {
    MenuButton* play = setup->get_play_button();
    EXPECT_EQ(play->get_label()->getString(), "Play");
    setup->play();
    step(1);
    // Null when the running level is of another class or there is none, so callers assert the
    // result before using it.
    return dynamic_cast<LevelCustom*>(running());
  }
  // Applies the sliders first and then the boxes in the order given. The order of linked boxes
  // matters: "Reward Swaps" on followed by "Swap Limit" off leaves both off.
  LevelCustom* play_with(const std::vector<std::pair<std::string, int>>& sliders,
                         const std::vector<std::pair<std::string, bool>>& boxes = {}) {
    CustomPreparation* setup = open_setup();
    for (const auto& [caption, value] : sliders) slide(setup, caption, value);
    for (const auto& [caption, on] : boxes) tick(setup, caption, on);
    return press_play(setup);
  }
  // A board of four repeating types in which no line can stand, so swaps destroy nothing.
  static void quiet_board(Level* level) {
    PlayingField* field = level->get_field();
    // Goes up to total_rows rather than rows, so the blocks waiting outside the visible board are
    // patterned too and cannot bring a line in.
    for (int r = 0; r < field->total_rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        // Neighbours in a row differ by 2, in a column by 1 and on the diagonals by 1 or 3, all
        // modulo 4, so no two touching blocks are alike. Row 0 reads a c a c and row 1 reads b d b
        // d. Swapping two neighbours in a row gives at most a pair, as in c a a c, which is short
        // of a line of three.
        field->items[r][c]->change_type('a' + (r + 2 * c) % 4);
      }
    }
  }
};

TEST_F(CustomGameTest, EverySliderHasItsCaptionRangeAndDefault) {
  CustomPreparation* setup = open_setup();
  // The board may be as tall as the room under the header holds rows a fifth of a unit high.
  const int header = PreferenceManager::get_instance()->get_preference<int>("HeaderPercentage");
  // The cast comes before the division, so both steps drop their fractions: 1280 units under a
  // header of 20 % leave 1024, and 1024 / 5 gives 204 rows. Where fewer than 500 units are left,
  // the limit stays at 100.
  const int tallest = std::max(100, static_cast<int>((1.0f - static_cast<float>(header) / 100.0f) *
                                                     setup->layer_size.height) /
                                        5);
  struct Row {
    const char* caption;
    int min, max, value;
    const char* shown;
  };
  const std::vector<Row> rows = {
      {"W: ", 1, 100, 6, "W: 6"},
      {"H: ", 1, tallest, 9, "H: 9"},
      {"Timer Time: ", 1, 250, 10, "Timer Time: 10"},
      {"Starting Swaps: ", 1, 1000, 10, "Starting Swaps: 10"},
      {"Block Types: ", 2, 9, 4, "Block Types: 4"},
      {"Swapping Mode: ", 0, 5, 0, "Swapping Mode: Both directions"},
      {"Blocks to break line: ", 2, 10, 3, "Blocks to break line: 3"},
  };
  for (const Row& row : rows) {
    MySlider* slider = setup->find_slider(row.caption);
    ASSERT_NE(slider, nullptr) << row.caption;
    EXPECT_EQ(slider->get_value(), row.value) << row.caption;
    // Value less percent is the range's minimum, the same relation slide relies on.
    EXPECT_EQ(slider->get_value() - slider->get_percent(), row.min) << row.caption;
    // The percent runs from 0, so a range of 1 to 100 has a largest percent of 99.
    EXPECT_EQ(slider->get_slider()->getMaxPercent() + row.min, row.max) << row.caption;
    EXPECT_EQ(slider->get_label()->getString(), row.shown) << row.caption;
  }
  const std::vector<std::pair<int, const char*>> names = {
      {0, "Both directions"}, {1, "Only vertical"},   {2, "Only horizontal"},
      {3, "Diagonals only"},  {4, "All 8 neighbors"}, {5, "Completely free"}};
  // Slides through the modes on the same screen, checking that the number reaches the data and the
  // name reaches the caption.
  for (const auto& [mode, name] : names) {
    slide(setup, "Swapping Mode: ", mode);
    EXPECT_EQ(setup->get_data().swapping_mode, mode);
    EXPECT_EQ(setup->find_slider("Swapping Mode: ")->get_label()->getString(),
              std::string("Swapping Mode: ") + name);
  }
  // 6 and -1 lie just outside the modes 0 to 5 on either side and must give a text rather than
  // read past the names.
  EXPECT_EQ(CustomPreparation::swapping_mode_name(6), "ERROR");
  EXPECT_EQ(CustomPreparation::swapping_mode_name(-1), "ERROR");
  // The check boxes and their defaults, in screen order after the sliders above.
  const std::vector<std::pair<const char*, bool>> boxes = {{"Timer", false},
                                                           {"Fixed Time", false},
                                                           {"Swap Limit", false},
                                                           {"Reward Swaps", false},
                                                           {"Horiontal Checking", true},
                                                           {"Vertical Checking", true},
                                                           {"Major Diagonal Checking", false},
                                                           {"Minor Diagonal Checking", false}};
  for (const auto& [caption, on] : boxes) {
    ASSERT_NE(setup->find_checkbox(caption), nullptr) << caption;
    EXPECT_EQ(setup->find_checkbox(caption)->is_selected(), on) << caption;
  }
  // Seven sliders and eight check boxes were looked up above, so this count is not one entry per
  // control.
  EXPECT_EQ(setup->get_widgets().size(), 12u);
}

// At 150 % the captions ran into the sliders above and below them, the top slider reached under
// the info bar and the long check-box captions were shrunk to a sliver. Every part of every widget
// must stand clear of the others, below the info bar and inside the window, and every caption
// must stay readable beside the slider captions.
TEST_F(CustomGameTest, EveryPartOfTheSetUpStandsClearOfTheOthersInEveryThemeSizeAndTextSize) {
  using test_support::Box;
  using test_support::window_box;
  struct Case {
    float width, height;
    int font;
  };
  // The largest text is tried at three window sizes; the smaller texts are tried in the smallest
  // window, where space is tightest.
  const std::vector<Case> cases = {
      {432, 768, 150}, {720, 1280, 150}, {1080, 1920, 150}, {432, 768, 100}, {432, 768, 50}};
  for (const Case& c : cases) {
    for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
      SCOPED_TRACE(std::string(theme.name) + " " + std::to_string(static_cast<int>(c.width)) +
                   " at " + std::to_string(c.font) + " %");
      // Window, theme and text size are all set before the set-up is opened, so the screen is
      // built with them instead of having to adapt afterwards.
      test_support::set_window(engine::Size(c.width, c.height));
      AssetManager::get_instance()->apply_theme(theme.id);
      PreferenceManager::get_instance()->set_preference<int>("FontSizePercentage", c.font);
      CustomPreparation* setup = open_setup();
      // The upper edge is the height of the set-up's layer, not of the window, which is what keeps
      // the parts below the info bar.
      const Box screen{0, c.width, 0, setup->layer_size.height};
      // (widget, part) boxes; the parts of one widget may touch each other but no other widget.
      struct Part {
        int widget;
        std::string name;
        Box box;
      };
      std::vector<Part> parts;
      int widget = 0;
      float slider_caption = 0;
      for (const auto& [caption, slider] : setup->get_sliders()) {
        ++widget;
        for (const auto& [name, node] : std::vector<std::pair<std::string, engine::Node*>>{
                 {"bar", slider->get_slider()},
                 {"ball", slider->get_slider()->getSlidBallRenderer()},
                 {"caption", slider->get_label()},
                 {"minus", slider->get_minus()},
                 {"plus", slider->get_plus()}}) {
          parts.push_back({widget, caption + name, window_box(node)});
        }
        // Keeps the tallest slider caption as the yardstick for the check-box captions, so this
        // loop has to run before the next one.
        slider_caption = std::max(slider_caption, slider->get_label()->height());
      }
      for (const auto& [caption, box] : setup->get_checkboxes()) {
        ++widget;
        parts.push_back({widget, caption + " box", window_box(box->get_box())});
        parts.push_back({widget, caption, window_box(box->get_label())});
        const engine::Label* label = box->get_label();
        // Compares the height of one line, so a caption cannot pass by wrapping: two lines with a
        // height of 40 count as 20, which is enough beside a slider caption of up to 40.
        EXPECT_GE(label->height() / static_cast<float>(label->getStringNumLines()),
                  0.5f * slider_caption)
            << caption;
      }
      MenuButton* play = setup->get_play_button();
      // The button alone stands for this widget. Its caption is checked to lie inside it, so
      // whatever keeps clear of the button keeps clear of the caption as well.
      parts.push_back({++widget, "Play", window_box(play->get_button())});
      EXPECT_TRUE(window_box(play->get_label()).inside(parts.back().box));
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i].box.inside(screen)) << parts[i].name;
        // Starting at i + 1 compares each pair once and no part with itself.
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          // A slider's ball lies on its bar, for example, so parts that share a widget number are
          // let through.
          if (parts[i].widget == parts[j].widget) continue;
          EXPECT_FALSE(parts[i].box.overlaps(parts[j].box))
              << parts[i].name << " and " << parts[j].name;
        }
      }
    }
  }
}

TEST_F(CustomGameTest, LinkedCheckBoxesFollowEachOtherOneWayOnly) {
  struct Row {
    const char* dependent;  // ticking it ticks the other
    const char* base;       // unticking it unticks the other
  };
  // Both pairs start unticked, so a ticked base after the first step can come only from the link.
  for (const Row& row : {Row{"Fixed Time", "Timer"}, Row{"Reward Swaps", "Swap Limit"}}) {
    CustomPreparation* setup = open_setup();
    Checkbox* dependent = setup->find_checkbox(row.dependent);
    Checkbox* base = setup->find_checkbox(row.base);
    tick(setup, row.dependent, true);
    EXPECT_TRUE(base->is_selected()) << row.dependent;
    tick(setup, row.base, false);
    EXPECT_FALSE(dependent->is_selected()) << row.base;
    // The other directions change only the box touched.
    tick(setup, row.base, true);
    EXPECT_FALSE(dependent->is_selected()) << row.base;
    // Ticks the dependent again first, since unticking it would prove nothing while it is already
    // off.
    tick(setup, row.dependent, true);
    tick(setup, row.dependent, false);
    EXPECT_TRUE(base->is_selected()) << row.dependent;
    // The next pair gets a set-up of its own, with no ticks left over from this one.
    SceneManager::previous_scene();
    step(1);
  }
  // The flags follow the boxes.
  CustomPreparation* setup = open_setup();
  // Only the dependent boxes are ticked here; the flags of "Timer" and "Swap Limit" have to be set
  // through the links.
  tick(setup, "Fixed Time", true);
  tick(setup, "Reward Swaps", true);
  EXPECT_TRUE(setup->get_bools().timer && setup->get_bools().fixed_time);
  EXPECT_TRUE(setup->get_bools().swap_limit && setup->get_bools().reward_swaps_enabled);
}

TEST_F(CustomGameTest, PlayStartsExactlyTheChosenGameAndTheNextVisitStartsFromTheDefaults) {
  CustomPreparation* setup = open_setup();
  // Each chosen value differs from its default, so a setting that failed to reach the game would
  // show up below.
  slide(setup, "W: ", 8);
  slide(setup, "H: ", 11);
  slide(setup, "Swapping Mode: ", 4);
  slide(setup, "Blocks to break line: ", 4);
  slide(setup, "Block Types: ", 6);
  tick(setup, "Horiontal Checking", false);
  tick(setup, "Major Diagonal Checking", true);
  LevelCustom* level = press_play(setup);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_data().mode, 8);
  const PlayingField* field = level->get_field();
  EXPECT_EQ(field->columns, 8);
  EXPECT_EQ(field->rows, 11);
  EXPECT_EQ(static_cast<int>(field->swapping_mode), 4);
  EXPECT_EQ(field->blocks_to_break, 4);
  EXPECT_EQ(level->get_calculator().number_of_types, 6);
  // The two boxes touched have changed sides, while the vertical and minor diagonal checks, left
  // alone, keep their defaults.
  EXPECT_FALSE(field->horizontal_checking);
  EXPECT_TRUE(field->vertical_checking);
  EXPECT_TRUE(field->major_diagonal_checking);
  EXPECT_FALSE(field->minor_diagonal_checking);
  // The set-up screen is gone; the game took copies of its records.
  step(2);
  EXPECT_EQ(level->get_data().width, 8);

  // Built straight from the factory and not shown, which is enough to read the records a new visit
  // starts with.
  setup = dynamic_cast<CustomPreparation*>(ScreenFactories::custom_preparation(false));
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->get_data().width, 6);
  EXPECT_EQ(setup->get_data().height, 9);
  EXPECT_EQ(setup->get_data().swapping_mode, 0);
  EXPECT_TRUE(setup->get_bools().horizontal_checking);
  EXPECT_FALSE(setup->get_bools().major_diagonal_checking);
}

TEST_F(CustomGameTest, TheDefaultGameNeverEndsByItselfAndEarnsNoStatistics) {
  LevelCustom* level = play_with({});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_field()->columns, 6);
  EXPECT_EQ(level->get_field()->rows, 9);
  EXPECT_TRUE(level->get_calculator().types_grow);
  EXPECT_EQ(level->get_header()->get_timer_bar(), nullptr);
  EXPECT_FALSE(level->get_header()->module_enabled(Header::SWAPS));
  // One swap is left and four moves follow, so a game that watched this count would end on the
  // way. Without "Swap Limit" it must go on.
  level->get_calculator().swaps_left = 1;
  // A line of three on the bottom row: a move that destroys blocks, then no end.
  quiet_board(level);
  // The bottom row now starts a a b, with an a above the b. No line stands yet; exchanging those
  // two makes a a a.
  level->get_field()->items[0][0]->change_type('a');
  level->get_field()->items[0][1]->change_type('a');
  level->get_field()->items[1][2]->change_type('a');
  level->get_field()->items[0][2]->change_type('b');
  // Exchanges the a and the c at the right end back and forth. At worst two c stand together, so
  // these moves destroy nothing and leave the prepared line alone.
  for (int i = 0; i < 3; ++i) {
    swap(0, 4, 0, 5);
    settle();
  }
  swap(1, 2, 0, 2);
  settle();
  // Five minutes without a move, to show that no hidden clock ends a game that has no timer bar.
  wait(300.0f);
  EXPECT_GT(level->get_calculator().destroyed, 0);
  EXPECT_FALSE(level->is_game_ended());
  // The level's own count has risen by now, so a zero here means that nothing was passed on to the
  // player's totals.
  EXPECT_EQ(UserManager::get_lifetime_destroyed(), 0);
  EXPECT_EQ(UserManager::get_lifetime_swapped(), 0);
  EXPECT_TRUE(game_overs.empty());
}

// The parameter is the value given to the "Block Types: " slider.
class CustomTypesTest : public CustomGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(CustomTypesTest, FourBlockTypesRiseWithTheScoreAnyOtherCountStaysFixed) {
  const int types = GetParam();
  LevelCustom* level = play_with({{"Block Types: ", types}});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_calculator().types_grow, types == 4);
  // The score is set directly and update is called by hand, so the number of types is worked out
  // anew without playing up to 60,000 points. Starting from four it reaches 8; three and five stay
  // as chosen.
  level->get_calculator().score = 60000;
  level->get_calculator().update();
  EXPECT_EQ(level->get_calculator().number_of_types, types == 4 ? 8 : types);
}

// Three and five are the direct neighbours of four, the one count that grows.
INSTANTIATE_TEST_SUITE_P(BlockTypes, CustomTypesTest, ::testing::Values(3, 4, 5));

TEST_F(CustomGameTest, ASwapLimitOfOneEndsTheGameAfterTheFirstSettledMove) {
  LevelCustom* level = play_with({{"Starting Swaps: ", 1}}, {{"Swap Limit", true}});
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->get_header()->module_enabled(Header::SWAPS));
  EXPECT_FALSE(level->get_header()->module_enabled(Header::SWAPS_GAINED));
  EXPECT_EQ(level->get_calculator().swaps_left, 1);
  quiet_board(level);
  swap(0, 0, 0, 1);
  // The touch has been played, but the move has not settled, and the end has to wait for that.
  EXPECT_FALSE(level->is_game_ended());
  settle();
  EXPECT_TRUE(level->is_game_ended());
  // The result reaches the handler some time after the game has ended. The wait also leaves room
  // for a second report, which the size check would catch.
  wait(5.0f);
  ASSERT_EQ(game_overs.size(), 1u);
  EXPECT_EQ(game_overs[0].mode, 8);
  // Recorded as a play of the mode, never as one of the player's games.
  GameResult::commit(game_overs[0].score, game_overs[0].mode);
  EXPECT_EQ(UserManager::get_mode_plays(8), 1);
  EXPECT_EQ(UserManager::get_lifetime_games(), 0);
}

TEST_F(CustomGameTest, PerMoveTimeWithASwapLimitAndOneSwapLeftEndsTheGameAtTheFirstExpiry) {
  LevelCustom* level = play_with({{"Starting Swaps: ", 1}, {"Timer Time: ", 5}},
                                 {{"Timer", true}, {"Swap Limit", true}});
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->get_header()->get_timer_bar(), nullptr);
  EXPECT_EQ(level->get_header()->get_timer_bar()->get_bar_mode(), TimerBar::PER_MOVE);
  // 4.9 s stays just short of the 5 s allowed, and 0.2 s more crosses it once. That expiry takes
  // the only swap, from 1 to 0, and so ends the game.
  wait(4.9f);
  EXPECT_FALSE(level->is_game_ended());
  wait(0.2f);
  EXPECT_EQ(level->get_calculator().swaps_left, 0);
  EXPECT_TRUE(level->is_game_ended());
}

TEST_F(CustomGameTest, PerMoveTimeWithoutASwapLimitTakesSwapsNobodySeesAndNeverEnds) {
  LevelCustom* level = play_with({{"Timer Time: ", 5}}, {{"Timer", true}});
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->get_header()->module_enabled(Header::SWAPS));
  // 60.5 s hold twelve expiries of 5 s, with half a second to spare so that frame rounding cannot
  // lose the last. Each takes a swap from the starting 10, which leaves -2, and the game goes on
  // below zero.
  wait(60.5f);
  EXPECT_EQ(level->get_calculator().swaps_left, 10 - 12);
  EXPECT_FALSE(level->is_game_ended());
}

TEST_F(CustomGameTest, AFixedTimeEndsTheWholeGameWhenItRunsOut) {
  // Ticking "Fixed Time" also ticks "Timer" through the link, which is why the game has a timer
  // bar although only one box is named.
  LevelCustom* level = play_with({{"Timer Time: ", 20}}, {{"Fixed Time", true}});
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->get_header()->get_timer_bar(), nullptr);
  EXPECT_EQ(level->get_header()->get_timer_bar()->get_bar_mode(), TimerBar::WHOLE_GAME);
  wait(19.5f);
  EXPECT_FALSE(level->is_game_ended());
  wait(1.0f);
  EXPECT_TRUE(level->is_game_ended());
  // A whole-game bar ends the game without taking a swap, unlike the per-move bar.
  EXPECT_EQ(level->get_calculator().swaps_left, 10);
}

// The parameter is the state of the "Reward Swaps" box.
class CustomRewardsTest : public CustomGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CustomRewardsTest, RewardSwapsPayOnlyWhenSwitchedOn) {
  const bool rewards = GetParam();
  // "Swap Limit" is ticked in both runs, since unticking "Reward Swaps" leaves it alone. The runs
  // therefore differ in the reward alone.
  LevelCustom* level = play_with({}, {{"Swap Limit", true}, {"Reward Swaps", rewards}});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_header()->module_enabled(Header::SWAPS_GAINED), rewards);
  quiet_board(level);
  // Five in a row on the bottom: a combo that pays swaps.
  for (int c : {0, 1, 3, 4}) level->get_field()->items[0][c]->change_type('a');
  // The bottom row reads a a b a a with an a above the gap, so one swap joins all five at once and
  // no shorter line goes off earlier.
  level->get_field()->items[1][2]->change_type('a');
  level->get_field()->items[0][2]->change_type('b');
  swap(1, 2, 0, 2);
  settle();
  // The move costs one of the 10 swaps, leaving 9; more than 9 means that the combo paid some
  // back.
  EXPECT_EQ(level->get_calculator().swaps_left > 9, rewards);
}

// The generator names the two runs by the state of the box.
INSTANTIATE_TEST_SUITE_P(Switch, CustomRewardsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("On") : std::string("Off");
                         });

TEST_F(CustomGameTest, TheLargestBoardUnlocks10kAndADamagedHeaderShareKeepsTheRangeSane) {
  // Shares below 0 would enlarge the room and shares above 100 would make it negative; both must
  // still give a usable range. With a height of 768 the result has to stay between 100 and 768 / 5
  // = 153.
  for (int p : {-1000000, -5, 0, 12, 100, 250, 1000000}) {
    const int h = CustomPreparation::max_height(768.0f, p);
    EXPECT_GE(h, 100) << p;
    EXPECT_LE(h, 768 / 5 < 100 ? 100 : 768 / 5) << p;
  }
  // 432 / 5 is 86, which is raised to 100, while 1080 / 5 = 216 stands as it is.
  EXPECT_EQ(CustomPreparation::max_width(432.0f), 100);
  EXPECT_EQ(CustomPreparation::max_width(1080.0f), 216);
  EXPECT_EQ(CustomPreparation::max_height(1920.0f, 20), 307);

  // Taken as it is, a share of -400 % would leave room for five times the screen's height.
  PreferenceManager::get_instance()->set_preference<int>("HeaderPercentage", -400);
  CustomPreparation* setup = open_setup();
  // Never more rows than the whole screen's height holds, never fewer than a hundred.
  MySlider* height = setup->find_slider("H: ");
  // The slider's percent starts at 0 and its range at 1, hence the one added.
  const int tallest = height->get_slider()->getMaxPercent() + 1;
  EXPECT_GE(tallest, 100);
  EXPECT_LE(tallest, std::max(100, static_cast<int>(setup->layer_size.height) / 5));
  // 99 by 100 is 9,900 blocks, just too few for the achievement. This board has to come first,
  // because once unlocked the achievement could no longer show that the smaller one failed to earn
  // it.
  slide(setup, "W: ", 99);
  slide(setup, "H: ", 100);
  LevelCustom* level = press_play(setup);
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(unlocked("10k"));
  SceneManager::previous_scene();
  step(1);
  setup = open_setup();
  slide(setup, "W: ", 100);
  slide(setup, "H: ", 100);
  level = press_play(setup);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_field()->rows, 100);
  EXPECT_TRUE(unlocked("10k"));
}

// In any corner of three cells each touches the other two, and with two types at least two of them
// match, which is already a line of two. The horizontal and vertical checks are on by default, so
// ticking the diagonals completes the directions.
TEST_F(CustomGameTest, ImpossibleRulesStartWithTheMessageInsteadOfHanging) {
  // Two types, lines of two, every direction: no board without a line exists.
  LevelCustom* level =
      play_with({{"Block Types: ", 2}, {"Blocks to break line: ", 2}},
                {{"Major Diagonal Checking", true}, {"Minor Diagonal Checking", true}});
  ASSERT_NE(level, nullptr);
  bool told = false;
  // The message is looked for exactly three levels below the level, so a change in how it is
  // nested has to be followed here.
  for (engine::Node* child : level->getChildren()) {
    for (engine::Node* inner : child->getChildren()) {
      for (engine::Node* node : inner->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(node);
        told = told || (label && label->getString() == Level::board_message);
      }
    }
  }
  EXPECT_TRUE(told);
  // The game still starts, and this flag tells that its board was not made by the rules.
  EXPECT_FALSE(level->get_field()->generated);
}

TEST_F(CustomGameTest, TheDemoFormPlaysTheGameUnattendedAndReturns) {
  engine::Layer* base = start_base();
  // Opens the set-up through the demo entry rather than open_setup, so it is fetched from the
  // manager as the running screen.
  ASSERT_TRUE(SceneManager::mode_demo(8));
  step(1);
  auto* setup = dynamic_cast<CustomPreparation*>(SceneManager::get_running_layer());
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->is_demo());
  // Shows that a choice made on the demo's set-up reaches the demo game as well.
  slide(setup, "W: ", 7);
  LevelCustom* level = press_play(setup);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->get_bools().demo);
  EXPECT_EQ(level->get_field()->columns, 7);
  EXPECT_EQ(level->get_demo_seconds(), 35);
  // 34.5 s stays inside the demo's 35 s and one more second passes it. The base is then the
  // running screen, so the set-up has not come back in between.
  wait(34.5f);
  EXPECT_EQ(SceneManager::get_running_layer(), level);
  wait(1.0f);
  EXPECT_EQ(SceneManager::get_running_layer(), base);
  // A demo that runs out reports no result, so nothing of it can be counted as a game.
  EXPECT_TRUE(game_overs.empty());
}

}  // namespace
