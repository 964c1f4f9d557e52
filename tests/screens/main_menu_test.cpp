// The main menu: its buttons with and without a saved game, the tips and the hourly gift.
#include "screens/main_menu.h"

#include <fstream>

#include "engine/core/label.h"
#include "engine/platform/clock.h"
#include "flow/error_popup.h"
#include "flow/screen_factories.h"
#include "game_screen_fixture.h"
#include "level/level_save_manager.h"
#include "modes/level_factory.h"
#include "persistence/save_manager.h"
#include "persistence/scrambling.h"
#include "platform/google_play_manager.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "progress/user_manager.h"
#include "screens/google_play_games.h"
#include "screens/hourly_reward.h"
#include "screens/loading.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/text_box.h"
#include "ui_kit/tip_text.h"

namespace {

// Exercises the main menu as a player meets it: the column of buttons, the hourly gift, the tip
// line and the screens reached from it. SetUp removes the factories of the optional screens, so a
// test starts from a column with just PLAY and registers what it needs. Saved games and the time
// of the last gift are prepared before the menu is shown, or picked up later by refresh() and the
// periodic gift check. Gift tests measure time in game seconds, through waits and clock jumps, and
// compare the payment, the count of opened gifts and the column.
class MainMenuTest : public GameScreenFixture {
 protected:
  // The menu's column with only the buttons that every build has, whatever screens exist.
  void SetUp() override {
    GameScreenFixture::SetUp();
    // A player who finished the tutorial; the first start's tutorial has its own cases.
    UserManager::set_tutorial_completed(true);
    ScreenFactories::mode_select = nullptr;
    ScreenFactories::statistics = nullptr;
    ScreenFactories::store = nullptr;
    ScreenFactories::options = nullptr;
  }

  // The cast gives null when something else is running, such as the tutorial, so callers check the
  // result or rely on a finished tutorial.
  MainMenu* show_menu() {
    EXPECT_TRUE(SceneManager::main_menu_scene());
    step(2);
    return dynamic_cast<MainMenu*>(running());
  }

  // Lists the column from top to bottom as texts. The gift has no text to report and appears as
  // "parcel", which lets tests check its place too.
  static std::vector<std::string> column(const MainMenu& menu) {
    std::vector<std::string> texts;
    for (engine::Node* node : menu.get_nodes()) {
      if (auto* button = dynamic_cast<MenuButton*>(node)) {
        texts.push_back(button->get_label()->getString());
      } else if (dynamic_cast<HourlyReward*>(node)) {
        texts.push_back("parcel");
      }
    }
    return texts;
  }

  // Saves a new game of the mode without showing it, which is enough for the menu to offer
  // CONTINUE.
  static void save_game_of(int mode) {
    engine::RefPtr<Level> level = LevelFactory::create_level(mode, LevelData(), LevelBools());
    ASSERT_TRUE(level);
    level->save_game();
    ASSERT_TRUE(SaveManager::check_for_save());
  }

  // Moves the last reward into the past, so an age of 21,600 seconds, six hours, makes the gift
  // due.
  static void set_gift_age(long long seconds) {
    UserManager::set_last_reward_time(time_in_seconds() - seconds);
  }

  // Counts the parcels among the menu's children. The menu's getter returns a single gift and
  // could not reveal a second one.
  static int parcels(const MainMenu& menu) {
    int count = 0;
    for (engine::Node* child : menu.getChildren()) {
      count += dynamic_cast<HourlyReward*>(child) != nullptr ? 1 : 0;
    }
    return count;
  }
};

TEST_F(MainMenuTest, ColumnHoldsContinueOnlyWithASaveAndEveryButtonIsSizedForOneMore) {
  MainMenu* menu = show_menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(column(*menu), (std::vector<std::string>{"PLAY"}));
  // The column takes 70 percent of the layer's height, less a margin at both ends, and is divided
  // by one more than the number of buttons. With a height of 1,000 and margins of 20, a lone
  // button may be 330 high.
  const float slot_of_two = (menu->layer_size.height * 0.7f - 2 * menu->margin.y) / 2;
  EXPECT_LE(menu->get_nodes()[0]->height(), slot_of_two + 0.5f);

  save_game_of(6);
  ScreenFactories::statistics = [] { return MyLayer::create(); };
  ScreenFactories::store = [] { return MyLayer::create(); };
  ScreenFactories::options = [] { return MyLayer::create(); };
  // The menu is already showing, so it has to be told to rebuild its column from the new save and
  // factories.
  menu->refresh();
  EXPECT_EQ(column(*menu),
            (std::vector<std::string>{"CONTINUE", "PLAY", "STATS", "STORE", "OPTIONS"}));
  const float gap = menu->padding.y;
  // Five buttons have four gaps but share the room of six. With a height of 1,000, margins of 20
  // and gaps of 10, that is 620 / 6, about 103 each.
  const float slot_of_six = (menu->layer_size.height * 0.7f - 4 * gap - 2 * menu->margin.y) / 6;
  for (engine::Node* node : menu->get_nodes()) EXPECT_LE(node->height(), slot_of_six + 0.5f);

  tap(dynamic_cast<MenuButton*>(menu->get_nodes()[0])->get_button());
  step(1);
  ASSERT_NE(SceneManager::get_running_level(), nullptr);
  EXPECT_EQ(SceneManager::get_running_level()->get_data().mode, 6);
}

// Such a save passes the menu's check and is found out only when the game is to be continued. The
// menu must then stay, drop the file and rebuild its column without CONTINUE.
TEST_F(MainMenuTest, ADamagedSaveSaysSoForFiveSecondsIsDeletedAndContinueIsGone) {
  save_game_of(1);
  // The file reads and checks, but its board does not fit the game it claims to be.
  SaveGame game = SaveManager::load();
  // One column too many no longer matches the stored board. Saving through the manager writes the
  // file anew, so it still passes as a readable save.
  game.data.level_data.width += 1;
  ASSERT_TRUE(SaveManager::save(game));
  ASSERT_TRUE(SaveManager::check_for_save());
  MainMenu* menu = show_menu();
  ASSERT_EQ(column(*menu).front(), "CONTINUE");

  tap(dynamic_cast<MenuButton*>(menu->get_nodes()[0])->get_button());
  step(2);
  EXPECT_EQ(running(), menu);
  EXPECT_FALSE(SaveManager::file_exists());
  ErrorPopup* popup = nullptr;
  for (engine::Node* child : menu->getChildren()) {
    if (auto* found = dynamic_cast<ErrorPopup*>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->get_text_box()->get_label()->getString(), "Save Game corrupted!");
  EXPECT_EQ(column(*menu), (std::vector<std::string>{"PLAY"}));
  // Keeps the popup alive after it has left the menu, so its missing parent can be checked.
  engine::RefPtr<ErrorPopup> watched = popup;
  wait(5.5f);
  EXPECT_EQ(watched->getParent(), nullptr);
  EXPECT_EQ(column(*menu), (std::vector<std::string>{"PLAY"}));
}

TEST_F(MainMenuTest, GiftAppearsAtSixHoursNotASecondBefore) {
  // One second short of six hours. Half a second later the age is still under 21,600.
  set_gift_age(21'599);
  MainMenu* menu = show_menu();
  wait(0.5f);
  EXPECT_EQ(menu->get_gift(), nullptr);
  // A second later the six hours are up; the next check, at most five seconds on, offers it.
  wait(5.0f);
  ASSERT_NE(menu->get_gift(), nullptr);
  EXPECT_EQ(column(*menu).front(), "parcel");
  const int amount = menu->get_gift()->get_amount();
  EXPECT_GE(amount, 750);
  EXPECT_LE(amount, 1'250);
  // A check by hand and at least one periodic check run while the parcel is waiting; neither may
  // add another.
  menu->check_for_gift();
  wait(6.0f);
  EXPECT_EQ(parcels(*menu), 1);
}

TEST_F(MainMenuTest, ParcelPaysOnceGoesAwayAndTheNextWaitStarts) {
  MainMenu* menu = show_menu();
  // Taken while PLAY is alone in the column, to show that it moves down for the parcel and returns
  // once that is gone.
  const float play_y = menu->get_nodes()[0]->getPosition().y;
  set_gift_age(21'600);
  wait(5.0f);
  HourlyReward* parcel = menu->get_gift();
  ASSERT_NE(parcel, nullptr);
  EXPECT_LT(menu->get_nodes()[1]->getPosition().y, play_y);
  const int amount = parcel->get_amount();
  wait(0.6f);
  tap(parcel->get_button());
  // The second tap hits a parcel that is already open, and the balance must show a single payment.
  tap(parcel->get_button());
  EXPECT_EQ(coins(), amount);
  // The next six hours count from the moment of opening, not from when the parcel appeared.
  EXPECT_EQ(UserManager::get_last_reward_time(), time_in_seconds());
  wait(1.5f);
  EXPECT_EQ(menu->get_gift(), nullptr);
  EXPECT_EQ(column(*menu), (std::vector<std::string>{"PLAY"}));
  EXPECT_NEAR(menu->get_nodes()[0]->getPosition().y, play_y, 0.5f);
  EXPECT_EQ(UserManager::get_hourly_rewards_opened(), 1);
  // Long enough for two periodic checks, which must find the new wait still running.
  wait(11.0f);
  EXPECT_EQ(menu->get_gift(), nullptr);
  EXPECT_EQ(coins(), amount);
}

// The menu is left while the opened parcel is still on its way out. The gift has to be counted by
// then, and coming back must not count or pay it again.
TEST_F(MainMenuTest, AParcelOpenedJustBeforeLeavingIsPaidAndCountedOnce) {
  set_gift_age(21'600);
  MainMenu* menu = show_menu();
  HourlyReward* parcel = menu->get_gift();
  ASSERT_NE(parcel, nullptr);
  const int amount = parcel->get_amount();
  wait(0.6f);
  tap(parcel->get_button());
  SceneManager::push_scene(MyLayer::create());
  step(2);
  EXPECT_EQ(UserManager::get_hourly_rewards_opened(), 1);
  SceneManager::previous_scene();
  wait(2.0f);
  ASSERT_EQ(running(), menu);
  EXPECT_EQ(menu->get_gift(), nullptr);
  EXPECT_EQ(UserManager::get_hourly_rewards_opened(), 1);
  EXPECT_EQ(coins(), amount);
}

// A new player has no earlier reward, so the wait runs from the first start: 1 + 21,590 + 6
// seconds is 21,597, just too early, and five more pass the 21,600.
TEST_F(MainMenuTest, ANewPlayerWaitsSixHoursAndAClockSetBackGivesNothing) {
  MainMenu* menu = show_menu();
  wait(1.0f);
  EXPECT_EQ(menu->get_gift(), nullptr);
  engine::Clock::advance(21'590.0);
  wait(6.0f);
  EXPECT_EQ(menu->get_gift(), nullptr);
  wait(5.0f);
  EXPECT_NE(menu->get_gift(), nullptr);

  // Starts over with another new player inside the same test, so the gift just offered has no
  // influence on the second half.
  TearDown();
  SetUp();
  // The last reward lies an hour ahead, as after the clock was set back. After a jump of 21,600
  // seconds only 18,000 have passed since that reward, and the wait adds 6, so no gift is due.
  UserManager::set_last_reward_time(time_in_seconds() + 3'600);
  menu = show_menu();
  engine::Clock::advance(21'600.0);
  wait(6.0f);
  EXPECT_EQ(menu->get_gift(), nullptr);
}

// The menu stays on the stack under the pushed scene and is entered a second time. Its tip line
// has to be replaced then, or the lines would pile up with every return.
TEST_F(MainMenuTest, BackDoesNothingAndEachEntryReplacesTheTipLine) {
  MainMenu* menu = show_menu();
  ASSERT_NE(menu->get_tip_text(), nullptr);
  const std::string tip = menu->get_tip_text()->get_label()->getString();
  EXPECT_FALSE(tip.empty());
  // The menu is the bottom of the stack, so the back key must not remove it.
  back_key();
  step(1);
  EXPECT_EQ(running(), menu);

  SceneManager::push_scene(MyLayer::create());
  step(2);
  SceneManager::previous_scene();
  step(2);
  ASSERT_EQ(running(), menu);
  int tip_lines = 0;
  for (engine::Node* child : menu->getChildren()) {
    tip_lines += dynamic_cast<TipText*>(child) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(tip_lines, 1);
}

// With no mode selection registered, PLAY goes straight to mode 1. Leaving that game by the back
// key keeps it as a save, which is why CONTINUE then heads the column.
TEST_F(MainMenuTest, PlayStartsAStandardGameOverTheMenuUntilTheGameHasAModeSelection) {
  MainMenu* menu = show_menu();
  tap(dynamic_cast<MenuButton*>(menu->get_nodes()[0])->get_button());
  step(1);
  ASSERT_NE(SceneManager::get_running_level(), nullptr);
  EXPECT_EQ(SceneManager::get_running_level()->get_data().mode, 1);
  back_key();
  step(1);
  EXPECT_EQ(running(), menu);
  EXPECT_EQ(column(*menu).front(), "CONTINUE");
}

TEST_F(MainMenuTest, TheControllerButtonOpensTheSignInScreenWhichFollowsTheHost) {
  MainMenu* menu = show_menu();
  MenuButton* controller = nullptr;
  for (engine::Node* child : menu->getChildren()) {
    auto* button = dynamic_cast<MenuButton*>(child);
    // The button has no text, so its picture is what identifies it.
    if (button && button->get_button()->getNormalPictureName() == SM("gpg")) controller = button;
  }
  ASSERT_NE(controller, nullptr);
  tap(controller->get_button());
  step(1);
  auto* screen = dynamic_cast<GooglePlayGames*>(running());
  ASSERT_NE(screen, nullptr);
  // Looks the button up on each call, because the screen may replace its nodes when the sign-in
  // state changes.
  auto label = [&] {
    return dynamic_cast<MenuButton*>(screen->get_nodes()[0])->get_label()->getString();
  };
  ASSERT_EQ(screen->get_nodes().size(), 1u);
  EXPECT_EQ(label(), "Sign in");
  tap(dynamic_cast<MenuButton*>(screen->get_nodes()[0])->get_button());
  step(2);
  EXPECT_TRUE(GooglePlayManager::get_instance()->is_signed_in());
  EXPECT_EQ(label(), "Sign out");
  tap(dynamic_cast<MenuButton*>(screen->get_nodes()[0])->get_button());
  step(2);
  EXPECT_EQ(label(), "Sign in");
  back_key();
  step(1);
  EXPECT_EQ(running(), menu);
}

TEST_F(MainMenuTest, TheFirstSceneShowsTheLoadingScreenForItsMomentThenTheMenu) {
  ASSERT_TRUE(SceneManager::first_scene());
  step(1);
  EXPECT_NE(dynamic_cast<Loading*>(running()), nullptr);
  // Still loading after about 0.15 seconds and gone after about 0.25, so the change has to fall
  // between the two.
  wait(0.15f);
  EXPECT_NE(dynamic_cast<Loading*>(running()), nullptr);
  wait(0.1f);
  EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr);
  // The menu takes the place of the loading screen instead of lying over it, so there is nothing
  // to go back to.
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

// Start-up tells the sounds which packs the player owns; the loading screen that follows keeps
// the pack the player chose instead of readying the sounds again without the owned packs.
TEST_F(MainMenuTest, TheLoadingScreenKeepsTheOwnedSoundPackThePlayerChose) {
  // The choice is stored before the sounds are readied, since the active pack follows from the
  // stored choice and the owned packs together.
  PreferenceManager::get_instance()->set_preference<int>("SoundPack", 2);
  AudioManager::init({2});
  ASSERT_EQ(AudioManager::activePack, 2);
  ASSERT_TRUE(SceneManager::first_scene());
  step(1);
  ASSERT_NE(dynamic_cast<Loading*>(running()), nullptr);
  EXPECT_EQ(AudioManager::activePack, 2);
  EXPECT_TRUE(AudioManager::owns_pack(2));
}

TEST_F(MainMenuTest, ANewPlayerGetsTheTutorialOverTheMenuWhenTheGameHasOne) {
  UserManager::set_tutorial_completed(false);
  // Creating a game of mode 0 shows whether the game has a tutorial. A null result means it has
  // none, and the menu is then expected alone.
  engine::RefPtr<Level> tutorial = LevelFactory::create_level(0, LevelData(), LevelBools());
  ASSERT_TRUE(SceneManager::main_menu_scene());
  step(2);
  if (!tutorial) {
    EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr);
    return;
  }
  ASSERT_NE(SceneManager::get_running_level(), nullptr);
  EXPECT_EQ(SceneManager::get_running_level()->get_data().mode, 0);
  // The tutorial lies over the menu, so leaving it uncovers the menu.
  SceneManager::previous_scene();
  step(2);
  EXPECT_NE(dynamic_cast<MainMenu*>(running()), nullptr);
}

}  // namespace
