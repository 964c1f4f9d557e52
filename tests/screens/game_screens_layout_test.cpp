// The menu with its gift and the game-over screen with its level-up popup and Championship prize,
// in every theme: every piece on the window and clear of the others, every text on its panel.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/scroll_view.h"
#include "flow/screen_factories.h"
#include "game_screen_fixture.h"
#include "presentation/asset_manager.h"
#include "screens/championship_reward.h"
#include "screens/game_over.h"
#include "screens/hourly_reward.h"
#include "screens/level_up_reward.h"
#include "screens/main_menu.h"
#include "screens/replay_button.h"
#include "screens/tip_manager.h"
#include "support/window_box.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/progress_bar.h"
#include "ui_kit/tip_text.h"

namespace {

using test_support::Box;
using test_support::window_box;

// Pairs a node to be measured with the name that a failure prints. The node is not owned, so a
// list of pieces is good only while the screen it was taken from exists.
struct Piece {
  const engine::Node* node;
  std::string name;
};

// Checks that every piece lies within the frame and that no two overlap. The inner loop starts
// after the current piece, so each pair is compared once and no piece with itself: three pieces
// give three comparisons. With a single piece only the frame is checked.
void expect_laid_out(const std::vector<Piece>& pieces, const Box& frame) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Boxes are taken in window coordinates, so pieces with different parents and scales can be
    // compared.
    const Box box = window_box(pieces[i].node);
    EXPECT_TRUE(box.inside(frame)) << pieces[i].name;
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(box.overlaps(window_box(pieces[j].node)))
          << pieces[i].name << " and " << pieces[j].name;
    }
  }
}

class GameScreensLayoutTest : public GameScreenFixture {
 protected:
  // The limits go in as a pair for each axis: first the horizontal ones, then the vertical ones.
  static Box window() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return {0, size.width, 0, size.height};
  }
};

// Each pass shows the menu and then the game-over screen for one theme. All passes share one
// player, so the save, the gift time, the level and the experience are set anew every time;
// otherwise the second theme would be checked with fewer pieces.
TEST_F(GameScreensLayoutTest, MenuWithTheGiftAndTheGameOverScreenInEveryTheme) {
  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    // Adds the theme's name to every failure inside the pass.
    SCOPED_TRACE(theme.name);
    AssetManager::get_instance()->apply_theme(theme.id);
    // Every screen the game has and a saved game, so the column is as long as it gets (the last
    // game-over screen deleted the save).
    engine::RefPtr<Level> saved = LevelFactory::create_level(1, LevelData(), LevelBools());
    saved->save_game();

    // A last reward at time zero makes the gift due, so the parcel joins the column within the
    // wait below.
    UserManager::set_last_reward_time(0);
    SceneManager::return_to_main_menu();
    wait(1.0f);
    auto* menu = dynamic_cast<MainMenu*>(running());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->get_gift(), nullptr);
    std::vector<Piece> pieces;
    for (engine::Node* node : menu->get_nodes()) {
      // The clickable button is measured rather than the menu node around it, and its text has to
      // stay within that button.
      if (auto* button = dynamic_cast<MenuButton*>(node)) {
        pieces.push_back({button->get_button(), button->get_label()->getString()});
        EXPECT_TRUE(window_box(button->get_label()).inside(window_box(button->get_button())))
            << button->get_label()->getString();
      } else if (auto* parcel = dynamic_cast<HourlyReward*>(node)) {
        pieces.push_back({parcel->get_button(), "parcel"});
      }
    }
    // Five buttons (continue, play, statistics, store and options) and the parcel. The count is
    // taken before the online buttons are added, so a missing screen cannot be hidden by one of
    // them.
    EXPECT_EQ(pieces.size(), 6u);
    const auto& column = menu->get_nodes().nodes();
    for (engine::Node* child : menu->getChildren()) {
      auto* button = dynamic_cast<MenuButton*>(child);
      // Column entries are children of the menu too. Adding them again would report each one as
      // overlapping itself.
      const bool in_column = std::find(column.begin(), column.end(), child) != column.end();
      if (button && !in_column) pieces.push_back({button->get_button(), "online button"});
    }
    TipText* tip = menu->get_tip_text();
    // The visible window of the tip is what takes up room on the menu; the text inside is measured
    // separately below.
    pieces.push_back({tip->get_scroll_view(), "tip line"});
    expect_laid_out(pieces, window());
    // Every tip fits its line whole, the longest wrapping in the widest theme font included.
    for (const std::string& text : TipManager::get_instance()->get_tips()) {
      tip->setString(text);
      // Half a unit is allowed for rounding in the font's measurements.
      EXPECT_LE(tip->get_label()->height(), tip->get_scroll_view()->getContentSize().height + 0.5f)
          << text;
    }

    // The previous pass already raised the player to level 6, so the level is put back to get the
    // popup again.
    UserManager::set_level(4);
    UserManager::reset_exp();
    UserManager::add_exp(UserManager::calculate_exp_from_level(4) +
                         UserManager::calculate_exp_from_level(5) + 3);
    // Mode 2 with this score earns a prize, so the prize and the level-up popup are both on the
    // screen at once.
    GameOver* screen = GameOver::create(2, Score{5'000'000, 5'000'000, 20, 300});
    ASSERT_NE(screen, nullptr);
    SceneManager::change_scene(screen);
    wait(1.0f);
    ChampionshipReward* prize = screen->get_championship_reward();
    ProgressBar* bar = screen->get_progress_bar();
    ASSERT_NE(prize, nullptr);
    ASSERT_NE(bar, nullptr);
    std::vector<Piece> over{{bar->get_background(), "experience bar"},
                            {bar->get_label(), "level"},
                            {prize->get_label(), "prize text"},
                            {prize->get_coins(), "prize coins"},
                            {screen->get_replay_button()->get_button(), "replay"}};
    // The bar, the prize and the replay button were listed through their getters. This adds the
    // texts and the menu button that sit directly on the screen.
    for (engine::Node* child : screen->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) {
        over.push_back({label, label->getString()});
      } else if (auto* button = dynamic_cast<MenuButton*>(child)) {
        over.push_back({button->get_button(), "Main Menu"});
      }
    }
    expect_laid_out(over, window());

    // The popup lies over the replay button on purpose; its own pieces stay on it.
    RewardPopup* popup = screen->get_reward_popup();
    ASSERT_NE(popup, nullptr);
    const Box panel = window_box(popup->get_background());
    EXPECT_TRUE(panel.inside(window()));
    // Only the top card is measured, since the others lie beneath it and would count as
    // overlapping.
    const auto& card = popup->get_cards().front();
    expect_laid_out({{card->get_button(), "card"}}, panel);
    for (engine::Node* child : popup->getChildren()) {
      if (auto* title = dynamic_cast<engine::Label*>(child)) {
        // The card is passed again so that each title is compared with it as well as with the
        // panel.
        expect_laid_out({{title, "title"}, {card->get_button(), "card"}}, panel);
      }
    }
    // Goes back to the menu before the next theme is applied, so no game-over screen is left
    // running under it.
    SceneManager::return_to_main_menu();
    wait(0.5f);
  }
}

}  // namespace
