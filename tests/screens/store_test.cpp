/*
 * Plays the store as a player would: opens it over a plain screen, finds items by the name they
 * display, taps them, and reads back the balance, ownership, last sound and scene stack. The
 * balance and what is owned live in the store manager, which the tests and the screen share, so a
 * test can add coins while the store is open. A one-time purchase rebuilds the screen's column a
 * frame after the tap, so items are looked up again by name once a frame has passed. The helpers
 * search whichever screen is running, which means the store has to be open before they are used.
 */
#include "screens/store.h"

#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/ui/scroll_view.h"
#include "flow/screen_factories.h"
#include "level/level.h"
#include "progress/user_manager.h"
#include "screens/store_button_one_time.h"
#include "screens/store_button_recurring.h"
#include "store_modes_fixture.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/dynamic_currency_display.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/scale9_button.h"
#include "ui_kit/section.h"
#include "ui_kit/table.h"

namespace {

class StoreTest : public StoreModesFixture {
 protected:
  // The store over a plain screen, as the menu opens it.
  Store* open_store() {
    // The plain screen stays beneath the store on the stack, so going back has somewhere to return
    // to.
    show(MyLayer::create());
    SceneManager::store_scene_popup();
    // Gives the change of scene time to finish before the running screen is read.
    wait(2);
    // The cast yields null when some other screen is running, which is why callers assert on the
    // result first.
    return dynamic_cast<Store*>(running());
  }

  // Matches the displayed name exactly and returns null when nothing does. Callers use the result
  // at once, so a renamed item needs its name changed here too.
  template <typename Button>
  static Button* item(const std::string& name) {
    return find_node<Button>(
        running(), [&](Button* button) { return button->get_name_label()->getString() == name; });
  }
  // Taps are aimed at the centre of the button inside the panel.
  static engine::Node* panel_of(StoreButton* button) { return button->get_panel()->get_button(); }

  static std::vector<std::string> section_items(const std::string& title) {
    Section* section = find_node<Section>(
        running(), [&](Section* s) { return s->get_title()->getString() == title; });
    std::vector<std::string> names;
    // A missing section gives an empty list, so the caller's comparison fails with a readable
    // message instead of a crash.
    if (section == nullptr) return names;
    for (engine::Node* node : section->get_table()->get_nodes()) {
      // The cast is unchecked: a section's table may hold nothing but store buttons.
      names.push_back(static_cast<StoreButton*>(node)->get_name_label()->getString());
    }
    return names;
  }

  static std::size_t stack() { return engine::Director::getInstance()->getSceneStackSize(); }
};

TEST_F(StoreTest, TheCatalogueListsWhatCanBeBoughtWithPricesAsTheCoinDisplayWritesThem) {
  ASSERT_NE(open_store(), nullptr);
  // The lists are compared as vectors, so the order on the screen counts as well as the contents.
  EXPECT_EQ(section_items("Bonuses"),
            (std::vector<std::string>{"+2 starting swaps", "+2s swap time", "+2X multiplier"}));
  // Standard and Championship are never sold, nor the theme every player has.
  EXPECT_EQ(section_items("Modes"),
            (std::vector<std::string>{"Puzzle", "Combo", "Strategy", "Time Attack", "Freeplay",
                                      "Custom"}));
  EXPECT_EQ(section_items("Themes"),
            (std::vector<std::string>{"Echo", "Vapor", "Flat", "Material"}));
  EXPECT_EQ(section_items("Other"), (std::vector<std::string>{"Same Type Blocker"}));

  const std::vector<std::pair<std::string, std::string>> prices = {
      {"+2 starting swaps", "8,000"}, {"+2s swap time", "10,000"}, {"+2X multiplier", "15,000"}};
  for (const auto& [name, price] : prices) {
    EXPECT_EQ(item<StoreButtonRecurring>(name)->get_price_display()->get_label()->getString(),
              price)
        << name;
  }
  const std::vector<std::pair<std::string, std::string>> one_time = {
      {"Puzzle", "32,000"},
      {"Time Attack", "40,000"},
      {"Vapor", "20,000"},
      {"Same Type Blocker", "5,000"}};
  for (const auto& [name, price] : one_time) {
    EXPECT_EQ(item<StoreButtonOneTime>(name)->get_price_display()->get_label()->getString(), price)
        << name;
  }
  // Modes and themes can be tried; the blocker has nothing to show.
  EXPECT_TRUE(item<StoreButtonOneTime>("Vapor")->get_try_panel()->isVisible());
  EXPECT_FALSE(item<StoreButtonOneTime>("Same Type Blocker")->get_try_panel()->isVisible());
}

TEST_F(StoreTest, ABonusNeedsItsWholePriceAndCanBeBoughtAgain) {
  // One coin short of the price of 8,000.
  give_coins(7999);
  ASSERT_NE(open_store(), nullptr);
  const int swaps = UserManager::get_starting_swaps();
  const std::size_t screens = stack();

  tap(panel_of(item<StoreButtonRecurring>("+2 starting swaps")));
  EXPECT_EQ(coins(), 7999);
  EXPECT_EQ(UserManager::get_starting_swaps(), swaps);
  // Only part of the sound's name is looked for, so its folder and extension do not matter.
  EXPECT_NE(last_sound().find("insufficient_currency"), std::string::npos);
  // The balance shakes, and the refusal opens no second store over this one.
  EXPECT_GT(
      running()->get_info_bar()->get_currency_display()->get_sprite()->getNumberOfRunningActions(),
      0u);
  step(2);
  EXPECT_EQ(stack(), screens);
  EXPECT_NE(dynamic_cast<Store*>(running()), nullptr);

  // Brings the balance to exactly 8,000: a balance equal to the price is enough and leaves
  // nothing.
  store().add_currency(1);
  wait(1);
  tap(panel_of(item<StoreButtonRecurring>("+2 starting swaps")));
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(UserManager::get_starting_swaps(), swaps + 2);
  EXPECT_NE(last_sound().find("recurring_buy"), std::string::npos);

  // The same item is bought a second time for the same price. With a fresh player's 10 swaps the
  // count goes to 12 and then to 14.
  give_coins(8000);
  step(2);
  tap(panel_of(item<StoreButtonRecurring>("+2 starting swaps")));
  EXPECT_EQ(UserManager::get_starting_swaps(), swaps + 4);
  EXPECT_EQ(coins(), 0);
}

TEST_F(StoreTest, ABoughtModeStaysOwnedThroughTheRebuildAndIsInertAfterwards) {
  give_coins(40000);
  ASSERT_NE(open_store(), nullptr);
  StoreButtonOneTime* puzzle = item<StoreButtonOneTime>("Puzzle");
  const auto* store_screen = static_cast<Store*>(running());
  // Held, so the rebuilt column cannot take its place in memory.
  engine::RefPtr<engine::Node> content_before(store_screen->get_nodes()[0]);

  // Two taps that land in the same frame pay once.
  tap(panel_of(puzzle));
  // No frame has passed, so the column has not been rebuilt and the pointer still names the button
  // on the screen.
  tap(panel_of(puzzle));
  EXPECT_TRUE(store().check_mode(3));
  EXPECT_EQ(coins(), 40000 - 32000);
  EXPECT_TRUE(puzzle->is_owned());
  // Says more than the balance here: the first purchase leaves 8,000, too little for a second, so
  // another attempt would end with the refusal sound and not this one.
  EXPECT_NE(last_sound().find("regular_buy"), std::string::npos);

  // The screen is rebuilt after the handler, with the mode still shown as owned.
  step(1);
  EXPECT_NE(store_screen->get_nodes()[0], content_before.get());
  // The old column has also been taken off the screen, not just covered by the new one.
  EXPECT_EQ(content_before->getParent(), nullptr);
  StoreButtonOneTime* rebuilt = item<StoreButtonOneTime>("Puzzle");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->is_owned());
  // An owned item is dimmed to about a quarter of full opacity.
  EXPECT_EQ(rebuilt->get_name_label()->getDisplayedOpacity(), 64);

  // Refills the balance above the price, so that nothing being spent below comes from the item
  // being inert and not from a lack of coins.
  give_coins(40000);
  const std::size_t screens = stack();
  tap(panel_of(rebuilt));
  tap(rebuilt->get_try_panel()->get_button());
  step(2);
  EXPECT_EQ(coins(), 40000);
  EXPECT_EQ(stack(), screens);
  EXPECT_FALSE(test_support::unlocked("Try"));
}

TEST_F(StoreTest, TryingAThemePaysTheAchievementOnceAndPlaysItsDemo) {
  ASSERT_NE(open_store(), nullptr);
  const std::size_t screens = stack();
  tap(item<StoreButtonOneTime>("Vapor")->get_try_panel()->get_button());
  step(2);
  EXPECT_TRUE(test_support::unlocked("Try"));
  // Nothing was given to this player beforehand; the coins come with the achievement.
  EXPECT_EQ(coins(), 5000);
  // The demo goes on top of the store instead of replacing it, which lets the test return to the
  // store below.
  EXPECT_EQ(stack(), screens + 1);
  Level* demo = SceneManager::get_running_level();
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(demo->get_bools().demo);
  EXPECT_EQ(demo->get_data().mode, 7);

  SceneManager::previous_scene();
  step(2);
  ASSERT_NE(dynamic_cast<Store*>(running()), nullptr);
  // The second try still opens the demo, as the stack shows, while the balance stays at 5,000
  // because the achievement pays once.
  tap(item<StoreButtonOneTime>("Vapor")->get_try_panel()->get_button());
  step(2);
  EXPECT_EQ(stack(), screens + 1);
  EXPECT_EQ(coins(), 5000);
}

TEST_F(StoreTest, AModeNotInTheGameYetCanBeBoughtButShowsNoDemo) {
  // The custom game without its set-up screen.
  ScreenFactories::custom_preparation = nullptr;
  ASSERT_NE(open_store(), nullptr);
  const std::size_t screens = stack();
  tap(item<StoreButtonOneTime>("Custom")->get_try_panel()->get_button());
  step(2);
  // Without a factory for the screen, the tap opens nothing and does not count as a try.
  EXPECT_EQ(stack(), screens);
  EXPECT_FALSE(test_support::unlocked("Try"));

  give_coins(25000);
  // Buying does not depend on the missing screen. The balance is exactly the price, so it ends at
  // zero.
  tap(panel_of(item<StoreButtonOneTime>("Custom")));
  EXPECT_TRUE(store().check_mode(8));
  EXPECT_EQ(coins(), 0);
}

TEST_F(StoreTest, TheSameTypeBlockerIsShownOwnedOnTheNextVisit) {
  give_coins(5000);
  ASSERT_NE(open_store(), nullptr);
  tap(panel_of(item<StoreButtonOneTime>("Same Type Blocker")));
  EXPECT_TRUE(store().same_type_blocker_unlocked());
  // Leaving and opening the store again creates a new screen, so the owned state can only come
  // from the store manager.
  SceneManager::previous_scene();
  step(2);
  ASSERT_NE(open_store(), nullptr);
  EXPECT_TRUE(item<StoreButtonOneTime>("Same Type Blocker")->is_owned());
  EXPECT_EQ(coins(), 0);
}

TEST_F(StoreTest, AFailedPaymentElsewhereOpensTheStoreOnceAndThereNone) {
  show(MyLayer::create());
  const std::size_t screens = stack();
  // Two refusals in one frame: the store is already on its way after the first.
  EXPECT_FALSE(store().remove_currency(750));
  EXPECT_FALSE(store().remove_currency(750));
  // Checked before any frame has run: the stack grows with the call itself, and by one for both
  // refusals.
  EXPECT_EQ(stack(), screens + 1);
  wait(2);
  ASSERT_NE(dynamic_cast<Store*>(running()), nullptr);
  // With the store already running, a refusal still returns false but adds no screen.
  EXPECT_FALSE(store().remove_currency(750));
  step(2);
  EXPECT_EQ(stack(), screens + 1);
}

TEST_F(StoreTest, ARebuildKeepsTheColumnWhereThePlayerLeftIt) {
  // A short window makes the column taller than the screen.
  engine::Director::getInstance()->setWindowSize(engine::Size(432, 420));
  give_coins(20000);
  Store* shop = open_store();
  ASSERT_NE(shop, nullptr);
  // Holding the old view keeps its memory in use, so the comparison of addresses below proves that
  // a new one was built.
  engine::RefPtr<engine::ui::ScrollView> view(
      static_cast<engine::ui::ScrollView*>(shop->get_nodes()[0]));
  // If the whole column fitted the window there would be no position to keep, and the test would
  // prove nothing.
  ASSERT_GT(view->getScrollableDistance(), 0);
  view->jumpToBottom();
  step(1);
  tap(panel_of(item<StoreButtonOneTime>("Flat")));
  step(2);
  auto* rebuilt = static_cast<engine::ui::ScrollView*>(shop->get_nodes()[0]);
  ASSERT_NE(rebuilt, view.get());
  // 100 percent is the bottom, where the old view was left; a new view that started at the top
  // would fail.
  EXPECT_NEAR(rebuilt->getScrolledPercentVertical(), 100, 0.5);
  EXPECT_TRUE(item<StoreButtonOneTime>("Flat")->is_owned());
}

}  // namespace
