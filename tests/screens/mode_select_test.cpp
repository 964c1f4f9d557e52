/*
 * Drives the mode selection screen in its two layouts, paged cards and a button table, and checks
 * what each tap costs and which scene it leads to. A test stores preferences, coins and unlocked
 * modes first, because the screen takes them up when open() builds it. It then taps buttons and
 * lets step() or wait() carry out the scene change before asking which scene or mode is running.
 * That stored state outlives a screen, so a second open() in the same test sees what the first one
 * left behind.
 */
#include "screens/mode_select.h"

#include <string>
#include <vector>

#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "flow/screen_factories.h"
#include "level/level.h"
#include "modes/mode.h"
#include "progress/user_manager.h"
#include "screens/menu_button_champ.h"
#include "screens/mode_card.h"
#include "screens/store.h"
#include "screens/store_button_mode_locked.h"
#include "screens/store_button_one_time.h"
#include "screens/store_button_recurring.h"
#include "store_modes_fixture.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/scrollable_text_box.h"
#include "ui_kit/scale9_button.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/stat_list.h"

namespace {

// Page indices and mode numbers differ, and the tests use both: a normal card sits at its mode
// number less one (page 4 is mode 5), a hardcore card at its number less nine (page 1 is mode 10).
class ModeSelectTest : public StoreModesFixture {
 protected:
  static PreferenceManager& preferences() { return *PreferenceManager::get_instance(); }

  // The mode selection pushed over a plain screen, as the menu's "PLAY" shows it.
  ModeSelect* open(bool cards = true) {
    // Stored before create(), which picks the layout from it. With false the screen has no page
    // view, so card() and show_card() can't be used on it.
    preferences().set_preference<bool>("CardViewEnabled", cards);
    show(MyLayer::create());
    auto* screen = ModeSelect::create();
    SceneManager::push_scene(screen);
    step(2);
    return screen;
  }

  // The cast is unchecked, so the screen must be in its card layout and the index below the page
  // count. Fetch the card again after anything that rebuilds the pages.
  static ModeCard* card(ModeSelect* screen, int index) {
    return static_cast<ModeCard*>(screen->get_page_view()->getPage(index));
  }
  // Turns to the page and lets the view settle on it.
  static ModeCard* show_card(ModeSelect* screen, int index) {
    screen->get_page_view()->setCurrentPageIndex(index);
    step(1);
    return card(screen, index);
  }
  // Gives -1 when the running scene is no level. Zero would not do as that answer, since it is a
  // mode number too.
  static int running_mode() {
    Level* level = SceneManager::get_running_level();
    return level != nullptr ? level->get_data().mode : -1;
  }
};

TEST_F(ModeSelectTest, TheCardsOpenOnTheFavouriteModeAndADamagedFavouriteStaysOnTheCards) {
  struct Case {
    int favourite;
    int page;
  };
  // The expected page is the favourite less one, held to 0..7: 4 gives 3, 99 would give 98 and
  // stops at 7, and both 0 and -40 fall below the first page and stop at 0.
  for (const Case& c : std::vector<Case>{{1, 0}, {4, 3}, {8, 7}, {99, 7}, {0, 0}, {-40, 0}}) {
    SCOPED_TRACE(c.favourite);
    preferences().set_preference<int>("FavoriteMode", c.favourite);
    ModeSelect* screen = open();
    ASSERT_NE(screen->get_page_view(), nullptr);
    EXPECT_EQ(screen->get_page_view()->getPageCount(), 8);
    EXPECT_EQ(screen->get_page_view()->getCurrentPageIndex(), c.page);
    // The screen keeps a page number of its own next to the view's, and the two must agree after
    // the clamping.
    EXPECT_EQ(screen->get_page(), c.page);
  }
  // "FavoriteMode" 4 is Combo.
  preferences().set_preference<int>("FavoriteMode", 4);
  ModeSelect* screen = open();
  EXPECT_EQ(card(screen, screen->get_page_view()->getCurrentPageIndex())->get_number(), 4);
}

TEST_F(ModeSelectTest, CardsShowTitleStatisticsAndStageForTheStagedModesOnly) {
  UserManager::set_high_score(1234567, 5);
  UserManager::set_last_score(89000, 5);
  UserManager::increment_mode_plays(5);
  // The mode comes first here and the value second, the other way round from the score setters
  // above. Mode 3 is put on stage 6, which its card on page 2 shows below.
  UserManager::set_mode_difficulty(3, 6);
  ModeSelect* screen = open();
  ModeCard* strategy = card(screen, 4);
  EXPECT_EQ(strategy->get_title()->getString(), "Strategy");
  const auto& items = strategy->get_stat_list()->get_items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]->get_value()->getString(), "1");
  EXPECT_EQ(items[1]->get_value()->getString(), "1,234,567");
  EXPECT_EQ(items[2]->get_value()->getString(), "89,000");
  // A mode without stages still has the fourth row, with a single space for its name, so the list
  // holds four items either way.
  EXPECT_EQ(items[3]->get_name()->getString(), " ");
  const auto& puzzle = card(screen, 2)->get_stat_list()->get_items();
  EXPECT_EQ(puzzle[3]->get_name()->getString(), "Stage: ");
  EXPECT_EQ(puzzle[3]->get_value()->getString(), "6");
  EXPECT_EQ(card(screen, 3)->get_stat_list()->get_items()[3]->get_name()->getString(), "Stage: ");
  // The descriptions' doubled percent signs show as one.
  EXPECT_TRUE(shows_text(card(screen, 3),
                         "In this mode you're free to swap any piece with any "
                         "other piece. Your goal is to initiate the largest "
                         "possible combo in one move. The game ends after a move "
                         "in which any blocks are destroyed and you advance if "
                         "you manage to clear at least 75% blocks. The score is "
                         "calculated depending on the combo and the difficulty "
                         "involved."));
}

TEST_F(ModeSelectTest, EveryDescriptionShowsWholeInsideItsBoxWithTheLargestText) {
  // At 150 % the longest descriptions ran past the bottom of their box and were cut mid-line.
  preferences().set_preference<int>("FontSizePercentage", 150);
  ModeSelect* screen = open();
  for (int page = 0; page < screen->get_page_view()->getPageCount(); ++page) {
    SCOPED_TRACE(page);
    ScrollableTextBox* box = card(screen, page)->get_description();
    // A label no larger than the scroll view's own size needs no scrolling. The last check below
    // guards the other end: in a box 320 high, a line has to be higher than 20.
    const engine::Size room = box->get_scroll_view()->getContentSize();
    ASSERT_GT(room.height, 0);
    EXPECT_LE(box->get_label()->height(), room.height + 0.5f);
    EXPECT_LE(box->get_label()->width(), room.width + 0.5f);
    // Shrunk to fit, not to nothing: a line still takes a readable share of the box.
    EXPECT_GT(box->get_label()->height() / box->get_label()->getStringNumLines(), room.height / 16);
  }
}

TEST_F(ModeSelectTest, ALockedCardOffersBuyingAndOneGameAndABoughtModeThenOffersPlay) {
  // Enough for the mode at 32,000 but not for two of them; 8,000 must be left after the purchase.
  give_coins(40000);
  ModeSelect* screen = open();
  ModeCard* puzzle = show_card(screen, 2);
  ASSERT_FALSE(puzzle->is_available());
  // The type of the button tells the two states apart: a locked card holds this pair of offers, a
  // playable one a plain MenuButton.
  auto* offers = dynamic_cast<StoreButtonModeLocked*>(puzzle->get_button());
  ASSERT_NE(offers, nullptr);
  EXPECT_EQ(offers->get_buy_button()->get_name_label()->getString(), "Buy");
  EXPECT_EQ(offers->get_buy_button()->get_price_display()->get_label()->getString(), "32,000");
  EXPECT_EQ(offers->get_play_once_button()->get_name_label()->getString(), "Play once");
  EXPECT_EQ(offers->get_play_once_button()->get_price_display()->get_label()->getString(), "250");
  EXPECT_TRUE(card(screen, 0)->is_available());
  EXPECT_TRUE(shows_text(card(screen, 0)->get_button(), "Play"));

  tap(offers->get_buy_button()->get_panel()->get_button());
  EXPECT_TRUE(store().check_mode(3));
  EXPECT_EQ(coins(), 8000);
  // Coins and ownership are checked straight after the tap, but the cards need these frames to be
  // rebuilt.
  step(2);
  // Rebuilt on the same card, which now starts the game.
  EXPECT_EQ(screen->get_page_view()->getCurrentPageIndex(), 2);
  // Fetched anew, because the earlier card and its offers date from before the purchase.
  ModeCard* bought = card(screen, 2);
  EXPECT_TRUE(bought->is_available());
  auto* play = dynamic_cast<MenuButton*>(bought->get_button());
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->get_label()->getString(), "Play");
}

TEST_F(ModeSelectTest, PlayingALockedModeOnceCostsItsPriceOnlyWhenTheGameStarts) {
  // Enough for two games at 250 each, so a balance of 350 further down proves that the second tap
  // was ignored and not merely too dear.
  give_coins(600);
  ModeSelect* screen = open();
  // The custom game without its set-up screen is not in the game: nothing starts, nothing is
  // paid.
  ScreenFactories::custom_preparation = nullptr;
  auto* custom = static_cast<StoreButtonModeLocked*>(show_card(screen, 7)->get_button());
  tap(custom->get_play_once_button()->get_panel()->get_button());
  step(2);
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(running(), screen);

  // Strategy is: two taps in one frame pay for one game.
  auto* strategy = static_cast<StoreButtonModeLocked*>(show_card(screen, 4)->get_button());
  tap(strategy->get_play_once_button()->get_panel()->get_button());
  tap(strategy->get_play_once_button()->get_panel()->get_button());
  // Read before the next step: the price is already gone while the new game has yet to take over
  // the screen.
  EXPECT_EQ(coins(), 350);
  step(2);
  EXPECT_EQ(running_mode(), 5);
  // Paying for one game leaves the mode locked.
  EXPECT_FALSE(store().check_mode(5));
}

TEST_F(ModeSelectTest, ChampionshipStartsOnlyWithItsEntryFeePaidOnce) {
  // One coin short of the fee, the closest balance that must still be refused.
  give_coins(999);
  ModeSelect* screen = open();
  auto* champ = dynamic_cast<MenuButtonChamp*>(show_card(screen, 1)->get_button());
  ASSERT_NE(champ, nullptr);
  EXPECT_EQ(champ->get_fee_display()->get_label()->getString(), "1,000");
  tap(champ->get_button());
  wait(2);
  EXPECT_EQ(coins(), 999);
  EXPECT_EQ(running_mode(), -1);
  // The refusal leads to the store, as every refused payment outside it does.
  EXPECT_NE(dynamic_cast<Store*>(running()), nullptr);
  SceneManager::previous_scene();
  step(2);

  // This sets the balance and doesn't add to the 999 left over: 2,500 less one fee is the 1,500
  // expected below. A second fee would have been affordable, so the second tap must have been
  // turned away.
  give_coins(2500);
  champ = static_cast<MenuButtonChamp*>(card(screen, 1)->get_button());
  tap(champ->get_button());
  tap(champ->get_button());
  EXPECT_EQ(coins(), 1500);
  step(2);
  EXPECT_EQ(running_mode(), 2);
}

TEST_F(ModeSelectTest, TheHardcoreToggleComesWithAHardcoreModeAndSwitchesTheCards) {
  // The stored choice asks for hardcore cards while no such mode is owned, so the two disagree on
  // purpose.
  preferences().set_preference<bool>("HardcoreModes", true);
  ModeSelect* screen = open();
  // Without a hardcore mode the normal cards show, whatever the stored choice says.
  EXPECT_EQ(screen->get_hardcore_button(), nullptr);
  EXPECT_EQ(screen->get_page_view()->getPageCount(), 8);
  SceneManager::previous_scene();
  step(2);

  store().unlock_mode(10);
  // Starts with the normal cards, so that the tap on the toggle has to turn the choice on.
  preferences().set_preference<bool>("HardcoreModes", false);
  preferences().set_preference<int>("FavoriteHardcoreMode", 10);
  screen = open();
  ASSERT_NE(screen->get_hardcore_button(), nullptr);
  EXPECT_EQ(screen->get_hardcore_button()->getLocalZOrder(), 10);
  tap(screen->get_hardcore_button()->get_button());
  // The toggle swaps the cards within the same screen, so the page view is asked for again after
  // these frames.
  step(2);
  EXPECT_TRUE(preferences().get_preference<bool>("HardcoreModes"));
  ASSERT_NE(screen->get_page_view(), nullptr);
  ASSERT_EQ(screen->get_page_view()->getPageCount(), 2);
  EXPECT_EQ(card(screen, 0)->get_number(), 9);
  // A locked hardcore mode keeps a greyed "Play" that leads to the store.
  auto* locked = dynamic_cast<MenuButton*>(card(screen, 0)->get_button());
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->get_label()->getString(), "Play");
  EXPECT_TRUE(card(screen, 1)->is_available());

  // A new screen opens on the favourite hardcore card; a damaged one stays on the cards.
  SceneManager::previous_scene();
  step(2);
  // The tap above left "HardcoreModes" switched on, so the new screen goes straight to the
  // hardcore cards, and favourite 10 gives page 1.
  EXPECT_EQ(open()->get_page_view()->getCurrentPageIndex(), 1);
  SceneManager::previous_scene();
  step(2);
  preferences().set_preference<int>("FavoriteHardcoreMode", 1000);
  // 1000 lies far past the last of the two cards and is held to page 1.
  EXPECT_EQ(open()->get_page_view()->getCurrentPageIndex(), 1);
}

TEST_F(ModeSelectTest, TheButtonTableStartsModesAndLeadsLockedOnesToTheStore) {
  preferences().set_preference<bool>("HardcoreModes", true);
  ModeSelect* screen = open(false);
  EXPECT_EQ(screen->get_page_view(), nullptr);
  // The hardcore list only with a hardcore mode to switch back from.
  std::vector<std::string> names;
  for (const auto& [number, mode] : Modes) {
    // Mode 2 is left out because its entry is a MenuButtonChamp, looked up by type and checked by
    // its fee below.
    if (number != 2) names.push_back(mode->name);
  }
  for (const std::string& name : names) EXPECT_TRUE(shows_text(screen, name)) << name;
  auto* champ = find_node<MenuButtonChamp>(screen, [](MenuButtonChamp*) { return true; });
  ASSERT_NE(champ, nullptr);
  EXPECT_EQ(champ->get_fee_display()->get_label()->getString(), "1,000");

  // Searches the screen afresh on each call and compares the whole label, so it can be used again
  // after the trip to the store.
  auto button = [&](const std::string& text) {
    return find_node<MenuButton>(
        screen, [&](MenuButton* b) { return b->get_label()->getString() == text; });
  };
  tap(button("Time Attack")->get_button());
  // Time Attack has not been unlocked here, so its tap ends in the store and not in a game.
  wait(2);
  EXPECT_NE(dynamic_cast<Store*>(running()), nullptr);
  SceneManager::previous_scene();
  step(2);
  tap(button("Standard")->get_button());
  step(2);
  EXPECT_EQ(running_mode(), 1);
}

}  // namespace
