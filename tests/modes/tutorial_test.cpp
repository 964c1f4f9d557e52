// The tutorial played through on a headless director, the way a first start pushes it.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/platform/clock.h"
#include "engine/ui/button.h"
#include "level/header.h"
#include "mode_fixture.h"
#include "modes/level_tutorial.h"
#include "modes/tutorial_popup.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "screens/main_menu.h"
#include "support/window_box.h"
#include "ui_kit/menu_button.h"

namespace {

struct Expected {
  char kind;  // 't' text, 's' swap, 'p' tap
  IndexPair first, second;
  const char* text;
};

// The thirteen steps as the player meets them.
const std::vector<Expected> kSteps = {
    {'t',
     {},
     {},
     "Welcome to Tumbrix!\n\nTumbrix is a difficult game and it's different than what you expect "
     "so it's advisable you finish this very short tutorial.\n\nPlus you'll get a reward!"},
    {'s',
     {0, 3},
     {0, 4},
     "You can swap blocks even if the swap won't destroy anything. Try swapping the highlighted "
     "blocks now."},
    {'s', {0, 3}, {1, 3}, "This allows you to set up combos. Try swapping vertically now."},
    {'p',
     {8, 5},
     {8, 5},
     "You were awarded three swaps and a special block! Let's try it out - just tap on it."},
    {'s',
     {2, 2},
     {3, 2},
     "Breaking big combos rewards you with even more swaps and even better special blocks!"},
    {'t',
     {},
     {},
     "The larger the combo, the more swaps you're awarded and the better special blocks you get. "
     "Your score is also increased exponentially!"},
    {'p',
     {6, 4},
     {6, 4},
     "That last combo just earned us 20 swaps and an incredibly powerful special block! Let's "
     "give it a tap."},
    {'t',
     {},
     {},
     "As your score increases, more and more different blocks will start appearing and your "
     "multiplier will increase. This is denoted by the stage."},
    {'s',
     {3, 2},
     {3, 3},
     "Cascades can also give huge scores, but they don't award specials or swaps."},
    {'s',
     {6, 1},
     {6, 2},
     "Cascades can also give huge scores, but they don't award specials or swaps."},
    {'s',
     {7, 3},
     {6, 3},
     "On the other hand, when you don't make combos or cascades, you're just wasting swaps."},
    {'t',
     {},
     {},
     "In Standard mode you'll also have a swap timer. If it reaches 0 you'll lose a swap. When you "
     "run out of swaps, the game is over."},
    {'t', {}, {}, "That's it!\nTold you it was short.\nGood luck and have fun swapping!"},
};

class TutorialTest : public ModeFixture {
 protected:
  // The tutorial over a plain screen, as the menu has it.
  LevelTutorial* start_tutorial() {
    menu = start_base();
    EXPECT_TRUE(SceneManager::tutorial_scene());
    step(1);
    return dynamic_cast<LevelTutorial*>(running());
  }

  static engine::Vec2 continue_point(const LevelTutorial* tutorial) {
    const MenuButton* button = tutorial->current_step()->popup->get_continue_button();
    const engine::ui::Button* picture = button->get_button();
    const engine::Size size = picture->getContentSize();
    return picture->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }
  static void touch_at(engine::Vec2 p) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::TouchPhase::Began, p);
    dispatcher->dispatchTouch(engine::TouchPhase::Ended, p);
  }
  static void press_continue(const LevelTutorial* tutorial) {
    touch_at(continue_point(tutorial));
    step(2);
  }
  static void play_move(int r1, int c1, int r2, int c2) {
    swap(r1, c1, r2, c2);
    wait(0.5f);
    settle();
    step(1);
  }
  // Carries out the current step the way its text asks.
  static void do_step(LevelTutorial* tutorial, bool reversed = false) {
    const TutorialStep& s = *tutorial->current_step();
    if (!s.has_cells) return press_continue(tutorial);
    if (reversed)
      return play_move(s.second_cell.row, s.second_cell.column, s.first_cell.row,
                       s.first_cell.column);
    play_move(s.first_cell.row, s.first_cell.column, s.second_cell.row, s.second_cell.column);
  }
  // Carries out steps until `left` remain; a step that cannot be done stops the case.
  static bool advance(LevelTutorial* tutorial, std::size_t left) {
    for (int i = 0; i < 20 && tutorial->steps_left() > left; ++i) do_step(tutorial);
    return tutorial->steps_left() == left;
  }
  static int opacity(const LevelTutorial* tutorial, int row, int column) {
    return tutorial->get_field()->items[row][column]->getOpacity();
  }
  // Every visible block is dimmed except those of the current cell step, which are lit.
  static void expect_lighting(const LevelTutorial* tutorial, const std::string& where) {
    const TutorialStep* s = tutorial->current_step();
    const PlayingField* field = tutorial->get_field();
    for (int r = 0; r < field->rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        const bool lit = s && s->has_cells &&
                         (IndexPair{r, c} == s->first_cell || IndexPair{r, c} == s->second_cell);
        EXPECT_EQ(opacity(tutorial, r, c), lit ? 255 : 64) << where << " cell " << r << "," << c;
      }
    }
  }
  // Every board the player sees, from the start and after each step.
  std::vector<std::vector<std::string>> play_through() {
    LevelTutorial* tutorial = start_tutorial();
    std::vector<std::vector<std::string>> boards{board(*tutorial)};
    while (tutorial->current_step() && boards.size() <= kSteps.size()) {
      do_step(tutorial);
      boards.push_back(board(*tutorial));
    }
    return boards;
  }

  engine::Layer* menu = nullptr;
};

TEST_F(TutorialTest, StartsOnTheFixedDimmedBoardWithOnlyTheWelcomeAndRefusesEveryMove) {
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(board(*tutorial),
            (std::vector<std::string>{"abcdab", "bacaab", "badcba", "abaddb", "abdaab", "ddadda",
                                      "aaddab", "dbabcc", "bcabcb"}));
  EXPECT_EQ(tutorial->steps_left(), 13u);
  EXPECT_EQ(tutorial->current_step()->popup->get_label()->getString(), kSteps[0].text);
  EXPECT_EQ(tutorial->get_calculator().swaps_left, 10);
  EXPECT_TRUE(tutorial->get_header()->module_enabled(Header::SWAPS));
  expect_lighting(tutorial, "start");
  // The welcome's own swap and taps are all refused; nothing moves.
  swap(0, 3, 0, 4);
  swap(0, 0, 1, 0);
  swap(8, 5, 8, 5);
  settle();
  EXPECT_EQ(tutorial->get_calculator().swapped, 0);
  EXPECT_EQ(board(*tutorial)[8], "bcabcb");
  EXPECT_EQ(tutorial->steps_left(), 13u);
}

TEST_F(TutorialTest, EveryStepShowsItsTextWhereItBelongsAndAcceptsOnlyItsOwnMove) {
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  const engine::Rect header = tutorial->get_header()->getBoundingBox();
  const engine::Rect field = tutorial->get_field()->getBoundingBox();
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const Expected& e = kSteps[i];
    const std::string where = "step " + std::to_string(i + 1);
    const TutorialStep* s = tutorial->current_step();
    ASSERT_NE(s, nullptr) << where;
    EXPECT_EQ(s->popup->get_label()->getString(), e.text) << where;
    EXPECT_EQ(s->has_cells, e.kind != 't') << where;
    const engine::Rect box = s->popup->getBoundingBox();
    if (e.kind == 't') {
      EXPECT_NE(s->popup->get_continue_button(), nullptr) << where;
      EXPECT_EQ(s->popup->get_continue_button()->get_label()->getString(), "Continue");
      EXPECT_NEAR(box.getMidX(), tutorial->get_layer_centre().x, 0.5f) << where;
      EXPECT_NEAR(box.getMidY(), tutorial->get_layer_centre().y, 0.5f) << where;
    } else {
      EXPECT_EQ(s->first_cell, e.first) << where;
      EXPECT_EQ(s->second_cell, e.second) << where;
      EXPECT_EQ(s->popup->get_continue_button(), nullptr) << where;
      // The text covers the header and never the cells it asks for.
      EXPECT_NEAR(box.size.width, header.size.width, 0.5f) << where;
      EXPECT_NEAR(box.getMidY(), header.getMidY(), 0.5f) << where;
      EXPECT_LE(field.getMaxY(), box.getMinY() + 0.5f) << where;
    }
    expect_lighting(tutorial, where);
    if (e.kind == 'p') {
      // The special block is where the text says, brought by the fixed sequence.
      EXPECT_TRUE(tutorial->get_field()->items[e.first.row][e.first.column]->is_special()) << where;
    }
    // A wrong swap and a tap beside the cell change nothing.
    const auto before = board(*tutorial);
    const int swapped = tutorial->get_calculator().swapped;
    swap(4, 0, 4, 1);
    swap(4, 5, 4, 5);
    if (e.kind == 'p') swap(e.first.row, e.first.column, e.first.row - 1, e.first.column);
    if (e.kind == 's') swap(e.first.row, e.first.column, e.first.row, e.first.column);
    settle();
    EXPECT_EQ(board(*tutorial), before) << where;
    EXPECT_EQ(tutorial->get_calculator().swapped, swapped) << where;
    EXPECT_EQ(tutorial->steps_left(), kSteps.size() - i) << where;
    // Step 2 is made the other way round: either direction counts.
    do_step(tutorial, i == 1);
  }
  EXPECT_EQ(tutorial->current_step(), nullptr);
}

TEST_F(TutorialTest, SpecialsLandOnTheirCellsAndSwapsAreEarnedNotSpent) {
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  std::vector<int> swaps_after;
  while (tutorial->current_step() && swaps_after.size() < kSteps.size()) {
    do_step(tutorial);
    swaps_after.push_back(tutorial->get_calculator().swaps_left);
    if (tutorial->steps_left() == 10) {
      EXPECT_EQ(board(*tutorial)[0][5], '1');  // row 8, column 5
    }
    if (tutorial->steps_left() == 7) {
      EXPECT_EQ(board(*tutorial)[2][4], '4');  // row 6, column 4
    }
  }
  // Three swaps for the vertical swap's combo, twenty-five for the big combo, never one spent.
  EXPECT_EQ(swaps_after, (std::vector<int>{10, 10, 13, 13, 38, 38, 38, 38, 38, 38, 38, 38, 38}));
}

TEST_F(TutorialTest, TheLastContinueEarnsRookieOnceMarksItDoneAndReturnsAfterThreeQuarters) {
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  const int coins = StoreManager::get_instance()->get_currency();
  ASSERT_TRUE(advance(tutorial, 1));
  EXPECT_FALSE(UserManager::get_tutorial_completed());
  EXPECT_FALSE(unlocked("Rookie"));
  touch_at(continue_point(tutorial));
  step(1);
  EXPECT_TRUE(unlocked("Rookie"));
  EXPECT_TRUE(UserManager::get_tutorial_completed());
  EXPECT_EQ(StoreManager::get_instance()->get_currency(), coins + 500);
  // No step is current now: every move is refused while the tutorial waits to go.
  const auto finished = board(*tutorial);
  swap(0, 0, 0, 1);
  swap(8, 5, 8, 5);
  EXPECT_EQ(board(*tutorial), finished);
  wait(0.6f);
  EXPECT_EQ(SceneManager::get_running_layer(), tutorial);
  wait(0.2f);
  EXPECT_EQ(SceneManager::get_running_layer(), menu);
  // Unlocking again pays nothing more.
  AchievementManager::get_instance()->unlock("Rookie");
  EXPECT_EQ(StoreManager::get_instance()->get_currency(), coins + 500);
}

TEST_F(TutorialTest, AFirstStartPutsItOverTheMenuUntilItIsFinished) {
  ASSERT_TRUE(SceneManager::main_menu_scene());
  step(2);
  auto* tutorial = dynamic_cast<LevelTutorial*>(running());
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(advance(tutorial, 0));
  wait(1.0f);
  EXPECT_NE(dynamic_cast<MainMenu*>(SceneManager::get_running_layer()), nullptr);
  ASSERT_TRUE(SceneManager::main_menu_scene());
  step(2);
  EXPECT_NE(dynamic_cast<MainMenu*>(SceneManager::get_running_layer()), nullptr);
}

TEST_F(TutorialTest, TwoRunsUnderDifferentClocksSeeTheSameBoardAfterEveryStep) {
  const auto first = play_through();
  ASSERT_EQ(first.size(), kSteps.size() + 1);
  TearDown();
  AchievementManager::destroy_instance();
  PreferenceManager::destroy_instance();
  SetUp();
  engine::Clock::pin(1'800'000'123'456'000'000LL);
  const auto second = play_through();
  EXPECT_EQ(first, second);
}

TEST_F(TutorialTest, ContinuePressedTwiceInOneFrameEndsOneStep) {
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(advance(tutorial, 2));
  // Steps 12 and 13 are both texts with their button in the same place.
  const engine::Vec2 p = continue_point(tutorial);
  touch_at(p);
  touch_at(p);
  step(1);
  EXPECT_EQ(tutorial->steps_left(), 1u);
  EXPECT_FALSE(UserManager::get_tutorial_completed());
}

TEST_F(TutorialTest, TheTextDoesNotSwallowTouchesMeantForTheBoardUnderIt) {
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  press_continue(tutorial);
  // A panel laid over the very cells of the swap step, as a small screen could place it.
  const engine::Rect field = tutorial->get_field()->getBoundingBox();
  TutorialPopup* cover = TutorialPopup::create("over the board", field.size,
                                               engine::Vec2(field.getMidX(), field.getMidY()), {});
  ASSERT_NE(cover, nullptr);
  tutorial->addChild(cover, 7);
  play_move(0, 3, 0, 4);
  EXPECT_EQ(tutorial->get_calculator().swapped, 1);
  EXPECT_EQ(tutorial->steps_left(), 11u);
}

TEST_F(TutorialTest, ATextGrowsWithThePlayersTextSizeAsFarAsItsBoxHoldsAndKeepsOffTheFrame) {
  // The text ignored the text-size setting: at 150 % a short text stayed at the 100 % size.
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  const engine::Size text_step(tutorial->layer_size.width * 0.7f,
                               tutorial->layer_size.height * 0.32f);
  const engine::Size cell_step = tutorial->get_header()->getBoundingBox().size;
  auto show = [&](const std::string& text, int percent, const engine::Size& size, bool button) {
    PreferenceManager::get_instance()->set_preference<int>("FontSizePercentage", percent);
    std::function<void()> action;
    if (button) action = [] {};
    TutorialPopup* popup = TutorialPopup::create(text, size, tutorial->get_layer_centre(), action);
    EXPECT_NE(popup, nullptr);
    if (popup) tutorial->addChild(popup, 7);
    return popup;
  };
  auto drawn_size = [&](const std::string& text, int percent) {
    TutorialPopup* popup = show(text, percent, text_step, true);
    return popup ? popup->get_label()->getRenderingFontSize() : 0.0f;
  };
  const std::string short_text = kSteps.back().text;
  EXPECT_GT(drawn_size(short_text, 150), drawn_size(short_text, 100));
  // A long text is held by its box: never smaller for a larger setting, never above the setting.
  const std::string long_text = kSteps.front().text;
  const float at_100 = drawn_size(long_text, 100);
  const float at_150 = drawn_size(long_text, 150);
  EXPECT_GE(at_150, at_100);
  EXPECT_LE(at_150, static_cast<float>(font_size()) * 0.75f);
  // Every letter stays inside the panel and off the picture's frame, which ends 6 % of the
  // width in from each side and 6 % of the height below the top, on a text step and on the
  // header-wide panel of a cell step.
  for (const auto& [text, size, button] : std::vector<std::tuple<std::string, engine::Size, bool>>{
           {long_text, text_step, true}, {kSteps[1].text, cell_step, false}}) {
    TutorialPopup* popup = show(text, 150, size, button);
    ASSERT_NE(popup, nullptr);
    const test_support::Box panel{popup->convertToWorldSpace(engine::Vec2(0, 0)).x,
                                  popup->convertToWorldSpace(engine::Vec2(size.width, 0)).x,
                                  popup->convertToWorldSpace(engine::Vec2(0, 0)).y,
                                  popup->convertToWorldSpace(engine::Vec2(0, size.height)).y};
    const float frame = 0.06f * size.width;
    const test_support::Box inside{panel.left + frame, panel.right - frame, panel.bottom,
                                   panel.top - 0.07f * size.height};
    engine::Label* label = popup->get_label();
    for (int i = 0; i < label->getStringLength(); ++i) {
      const engine::Sprite* letter = label->getLetter(i);
      if (letter->getContentSize().width <= 0) continue;
      EXPECT_TRUE(test_support::window_box(letter).inside(inside)) << text << " letter " << i;
    }
  }
}

TEST_F(TutorialTest, AMissingSpecialIsPlacedSoTheTapStepCanBeFinished) {
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(advance(tutorial, 10));
  // As if the sequence had brought a plain block: the step begins again over it.
  tutorial->get_field()->items[8][5]->change_type('a');
  tutorial->begin_step();
  EXPECT_EQ(tutorial->get_field()->items[8][5]->type, '1');
  do_step(tutorial);
  EXPECT_EQ(tutorial->steps_left(), 9u);
}

TEST_F(TutorialTest, LeavingEarlyKeepsItUnfinishedAndTheDelayedReturnDiesWithTheLevel) {
  // Left with the back key at the second step: not completed, and it starts over next time.
  LevelTutorial* tutorial = start_tutorial();
  ASSERT_NE(tutorial, nullptr);
  press_continue(tutorial);
  engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
  step(2);
  EXPECT_EQ(SceneManager::get_running_layer(), menu);
  EXPECT_FALSE(UserManager::get_tutorial_completed());
  ASSERT_TRUE(SceneManager::tutorial_scene());
  step(1);
  tutorial = dynamic_cast<LevelTutorial*>(running());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->steps_left(), 13u);

  // Finished and left at once with the back key: the screen it returned to stays.
  ASSERT_TRUE(advance(tutorial, 1));
  engine::Layer* other = engine::Layer::create();
  SceneManager::push_scene(other);
  step(1);
  SceneManager::push_scene(LevelFactory::create_level(0, LevelData(), LevelBools()));
  step(1);
  tutorial = dynamic_cast<LevelTutorial*>(running());
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(advance(tutorial, 0));
  engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
  step(1);
  EXPECT_EQ(SceneManager::get_running_layer(), other);
  wait(1.0f);
  EXPECT_EQ(SceneManager::get_running_layer(), other);
}

}  // namespace
