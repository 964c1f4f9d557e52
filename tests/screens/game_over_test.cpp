// The game-over screen: level-up cards, extra moves, replay payments and the Championship prize.
#include "screens/game_over.h"

#include "engine/core/label.h"
#include "flow/screen_factories.h"
#include "game_screen_fixture.h"
#include "level/level_save_manager.h"
#include "persistence/save_manager.h"
#include "screens/championship_reward.h"
#include "screens/replay_button.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/progress_bar.h"

namespace {

// Drives the game-over screen through taps, waits and scene changes, then checks what it pays,
// charges and records. Tests queue experience, coins or a saved game first, because the screen
// reads them while it is being created and shown. The helper show() puts the screen over a main
// menu, so that leaving it through the scene manager has somewhere to go. With a saved Standard
// game the result stays uncommitted while extra moves are on offer; in the other modes shown it is
// committed at once. Coins and play counts are then compared again after leaving, to catch a
// second payment or record.
class GameOverTest : public GameScreenFixture {
 protected:
  // The game-over screen of a game of the mode, over a main menu.
  GameOver* show(int mode, Score score = Score{1'234, 1'000, 5, 30}) {
    // Unwinds to the menu first, so a test can call this again while a game or another screen is
    // running.
    SceneManager::return_to_main_menu();
    step(1);
    GameOver* screen = GameOver::create(mode, score);
    EXPECT_NE(screen, nullptr);
    SceneManager::push_scene(screen);
    step(1);
    return screen;
  }

  // A Standard game saved after its first settled state, as a finished game leaves it.
  static void save_standard_game() {
    // A failed assertion in here ends only this helper; the test that called it carries on.
    Level* level = LevelFactory::create_level(1, LevelData(), LevelBools());
    ASSERT_NE(level, nullptr);
    engine::RefPtr<Level> keep(level);
    level->save_game();
    ASSERT_TRUE(SaveManager::can_get_moves());
  }

  // Enough experience to go from level 4 to 6 with a little to spare.
  static void player_about_to_reach_six() {
    // Level and experience are both set outright, so the two level-ups do not depend on what the
    // player had. Three points remain after the needs of levels 4 and 5 are used up, which is too
    // little for a third card.
    UserManager::set_level(4);
    UserManager::reset_exp();
    UserManager::add_exp(UserManager::calculate_exp_from_level(4) +
                         UserManager::calculate_exp_from_level(5) + 3);
  }
};

// Untapped cards are paid when the screen is left: 1,250 for level 5 plus 1,800 for level 6 makes
// 3,050. The level itself is already 6 while the coins are still 0.
TEST_F(GameOverTest, FromLevelFourToSixTwoCardsPayThreeThousandFiftyEvenWhenLeftUntapped) {
  player_about_to_reach_six();
  GameOver* screen = show(6);
  ASSERT_TRUE(screen->is_committed());
  RewardPopup* popup = screen->get_reward_popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), RewardPopup::kZOrder);
  const auto& cards = popup->get_cards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->get_level(), 5);
  EXPECT_EQ(cards[0]->get_coins(), 1'250);
  EXPECT_EQ(cards[1]->get_level(), 6);
  EXPECT_EQ(cards[1]->get_coins(), 1'800);
  // The card for the lower level lies on top, so the cards are taken in the order the levels were
  // reached.
  EXPECT_GT(cards[0]->getLocalZOrder(), cards[1]->getLocalZOrder());
  EXPECT_EQ(UserManager::get_level(), 6);
  EXPECT_EQ(coins(), 0);

  SceneManager::return_to_main_menu();
  step(2);
  EXPECT_EQ(coins(), 3'050);
  // Tearing down the director destroys whatever is left of the screen, which must not pay the
  // cards a second time.
  engine::Director::destroyInstance();
  EXPECT_EQ(coins(), 3'050);
}

TEST_F(GameOverTest, AGameWithoutALevelUpShowsNoPopup) {
  // An empty list of level-ups yields no popup at all, so callers have to expect null.
  EXPECT_EQ(RewardPopup::create({}, engine::Size(300, 200), engine::Vec2(200, 300)), nullptr);
  GameOver* screen = show(6);
  EXPECT_TRUE(screen->is_committed());
  EXPECT_EQ(screen->get_reward_popup(), nullptr);
  EXPECT_NE(screen->get_progress_bar(), nullptr);
}

TEST_F(GameOverTest, CardsPayOnceEachWhenTappedAndNotAgainOnLeaving) {
  player_about_to_reach_six();
  GameOver* screen = show(6);
  // Holding a reference keeps the popup alive after it removes itself, so its parent can still be
  // read at the end.
  engine::RefPtr<RewardPopup> popup = screen->get_reward_popup();
  ASSERT_TRUE(popup);
  wait(0.6f);
  auto first = popup->get_cards()[0];
  auto second = popup->get_cards()[1];
  // The card below is not shown yet: tapping through the first one reaches nothing.
  tap(first->get_button());
  // The second tap lands on a card already collected, so the total stays at 1,250 and the level 6
  // card underneath is untouched.
  tap(first->get_button());
  EXPECT_EQ(coins(), 1'250);
  EXPECT_FALSE(second->is_collected());
  wait(2.5f);
  EXPECT_EQ(first->getParent(), nullptr);
  // With the first card gone the second can be reached, and its 1,800 brings the total to 3,050.
  tap(second->get_button());
  EXPECT_EQ(coins(), 3'050);
  wait(2.5f);
  EXPECT_EQ(popup->getParent(), nullptr);
  SceneManager::return_to_main_menu();
  step(2);
  EXPECT_EQ(coins(), 3'050);
}

// Accepting the offer continues the saved game instead of ending it, so neither the plays of the
// mode nor the lifetime games may rise. The price shows in the balance: 900 less 750 leaves 150,
// plus what the achievement pays.
TEST_F(GameOverTest, ExtraMovesForSevenHundredFiftyCoinsReviveTheGameWithoutRecordingIt) {
  // The save has to exist before the screen is created, since extra moves are offered only for a
  // game that can be resumed.
  save_standard_game();
  StoreManager::get_instance()->add_currency(900);
  GameOver* screen = show(1);
  ReplayButton* replay = screen->get_replay_button();
  ASSERT_TRUE(replay->offers_moves());
  EXPECT_FALSE(screen->is_committed());
  wait(1.0f);
  tap(replay->get_button());
  step(2);
  Level* level = SceneManager::get_running_level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_data().mode, 1);
  EXPECT_EQ(level->get_calculator().swaps_left, 10);
  EXPECT_TRUE(unlocked("Lazarus"));
  EXPECT_EQ(coins(), 150 + achievement_coins("Lazarus"));
  EXPECT_EQ(UserManager::get_mode_plays(1), 0);
  EXPECT_EQ(UserManager::get_lifetime_games(), 0);
}

// The player has no coins, so the tap cannot buy the moves. The visit to the store must not count
// as leaving for good: the game is recorded when the offer runs out, and only then is its save
// deleted.
TEST_F(GameOverTest, WithoutTheCoinsTheOfferLapsesAndTheGameIsRecordedOnce) {
  save_standard_game();
  GameOver* screen = show(1);
  ReplayButton* replay = screen->get_replay_button();
  wait(1.0f);
  // A payment that fails leads to the store; the screen under it is only left for a while.
  tap(replay->get_button());
  EXPECT_FALSE(unlocked("Lazarus"));
  EXPECT_TRUE(screen->is_left_for_a_while());
  wait(2.0f);
  SceneManager::previous_scene();
  step(2);
  EXPECT_EQ(SceneManager::get_running_layer(), screen);
  EXPECT_EQ(UserManager::get_mode_plays(1), 0);
  wait(4.0f);
  EXPECT_FALSE(replay->offers_moves());
  EXPECT_TRUE(screen->is_committed());
  EXPECT_EQ(UserManager::get_mode_plays(1), 1);
  EXPECT_FALSE(SaveManager::file_exists());
  // Leaving is the other moment at which a result could be recorded; the count must stay at one
  // because the lapse already did it.
  SceneManager::return_to_main_menu();
  step(2);
  EXPECT_EQ(UserManager::get_mode_plays(1), 1);
}

TEST_F(GameOverTest, TheStoreOverTheScreenLeavesItOnlyForAWhile) {
  // A blank layer stands for the store, so only the scene change is exercised.
  ScreenFactories::store = [] { return MyLayer::create(); };
  save_standard_game();
  GameOver* screen = show(1);
  ASSERT_TRUE(SceneManager::store_scene_popup());
  EXPECT_TRUE(screen->is_left_for_a_while());
  wait(2.0f);
  EXPECT_EQ(UserManager::get_mode_plays(1), 0);
  SceneManager::previous_scene();
  step(2);
  EXPECT_EQ(SceneManager::get_running_layer(), screen);
  EXPECT_FALSE(screen->is_left_for_a_while());
  wait(5.0f);
  ASSERT_TRUE(screen->is_committed());
  // A second visit to the store, now with the result committed, checks that neither coming back
  // nor the final exit records the game again.
  ASSERT_TRUE(SceneManager::store_scene_popup());
  wait(2.0f);
  SceneManager::previous_scene();
  step(2);
  SceneManager::return_to_main_menu();
  step(2);
  EXPECT_EQ(UserManager::get_mode_plays(1), 1);
}

TEST_F(GameOverTest, ChampionshipReplayCostsAThousandCoinsOnEveryTap) {
  // A score of zero earns no Championship prize, so the balance holds just the coins this test
  // adds.
  GameOver* screen = show(2, Score{0, 0, 1, 1});
  ASSERT_TRUE(screen->is_committed());
  ReplayButton* replay = screen->get_replay_button();
  // One coin short of the price: the charge has to fail as a whole and leave all 999.
  StoreManager::get_instance()->add_currency(999);
  tap(replay->get_button());
  wait(2.0f);
  EXPECT_EQ(coins(), 999);
  // Too few coins: the store opens over the screen; back from it, the screen is as it was.
  if (SceneManager::get_running_layer() != screen) {
    SceneManager::previous_scene();
    step(2);
  }
  EXPECT_EQ(SceneManager::get_running_layer(), screen);
  // The balance becomes 2,000, enough for two replays, so a second charge would show as 0 instead
  // of 1,000.
  StoreManager::get_instance()->add_currency(1'001);
  tap(replay->get_button());
  // Taps while the first is carried out are not charged again.
  tap(replay->get_button());
  wait(0.5f);
  ASSERT_NE(SceneManager::get_running_level(), nullptr);
  EXPECT_EQ(SceneManager::get_running_level()->get_data().mode, 2);
  // A Championship start also unlocks Breach, which pays its own coins.
  EXPECT_EQ(coins(), 1'000 + achievement_coins("Breach"));
}

TEST_F(GameOverTest, ReplayOfAModeOnlyTriedCostsTwoHundredFiftyAndAFailedStartRefunds) {
  // The first replay takes 250 of the 300 and leaves 50. Topped up to 300 again, the second is
  // charged, fails to start and is refunded, so the balance ends at 300 and not at 50.
  StoreManager::get_instance()->add_currency(300);
  GameOver* screen = show(6);
  ASSERT_FALSE(StoreManager::get_instance()->check_mode(6));
  tap(screen->get_replay_button()->get_button());
  wait(0.5f);
  ASSERT_NE(SceneManager::get_running_level(), nullptr);
  EXPECT_EQ(coins(), 50);

  // A game that cannot be started gives the coins back and the button stays usable.
  ScreenFactories::custom_preparation = nullptr;
  StoreManager::get_instance()->add_currency(250);
  GameOver* custom = show(8);
  tap(custom->get_replay_button()->get_button());
  wait(0.5f);
  EXPECT_EQ(SceneManager::get_running_layer(), custom);
  EXPECT_EQ(coins(), 300);
}

TEST_F(GameOverTest, ChampionshipPrizeShowsUnderTheBarWithTheCoinsCredited) {
  GameOver* screen = show(2, Score{5'000'000, 5'000'000, 40, 400});
  ChampionshipReward* prize = screen->get_championship_reward();
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->get_label()->getString(), "Championship coins won: ");
  EXPECT_EQ(prize->get_coins()->get_currency(), 8'017);
  EXPECT_TRUE(unlocked("Legend"));
  // The balance holds both the prize and the achievement's own reward, without any tap on the
  // screen.
  EXPECT_EQ(coins(), 8'017 + achievement_coins("Legend"));
}

}  // namespace
