// The statistics and about screens: a fresh player's rows, the per-mode rows, the achievement
// grid without hidden achievements, and numbers grouped by commas.
#include "screens/stats.h"

#include <fstream>
#include <map>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "modes/mode.h"
#include "presentation/asset_manager.h"
#include "persistence/preference_manager.h"
#include "progress/achievement_manager.h"
#include "progress/user_manager.h"
#include "screen_fixture.h"
#include "screens/about.h"
#include "support/headless_director.h"
#include "support/window_box.h"
#include "ui_kit/achievement_display.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/stat_item.h"

namespace {

using StatsTest = ScreenFixture;

// Turns the rows into a lookup from name to value. Titles have no value and are left out; spacers
// do have one and fold into a single entry under " ". A repeated name keeps its last value.
std::map<std::string, std::string> rows(const std::vector<StatItem*>& items) {
  std::map<std::string, std::string> out;
  for (StatItem* item : items) {
    if (item->get_value() != nullptr)
      out[item->get_name()->getString()] = item->get_value()->getString();
  }
  return out;
}

TEST_F(StatsTest, AFreshPlayerStartsAtLevelOneWithNothingCounted) {
  auto shown = rows(Stats::create_stat_items());
  const std::map<std::string, std::string> expected = {
      {"Games Played: ", "0"},          {"Blocks Swapped: ", "0"},   {"Blocks Destroyed: ", "0"},
      {"Black Holes Activated: ", "0"}, {"Total Coin Earned", "0"},  {"Total Coin Spent", "0"},
      {"Current Experience: ", "0"},    {"Exp to level up: ", "59"}, {"Current Level: ", "1"},
      {"Starting Swaps: ", "10"},       {"Starting Time: ", "32"},   {"User Multiplier: ", "0"}};
  // A missing row makes operator[] insert an empty string, so it fails the comparison with the
  // row's name in the message.
  for (const auto& [name, value] : expected) EXPECT_EQ(shown[name], value) << name;
  for (const auto* modes : {&Modes, &HardcoreModes}) {
    for (const auto& [id, mode] : *modes) {
      EXPECT_EQ(shown[mode->name + " High Score: "], "0") << mode->name;
      EXPECT_EQ(shown[mode->name + " Last Score: "], "0");
      EXPECT_EQ(shown[mode->name + " Plays: "], "0");
      // Only these four ids have a stage row. The test uses count because operator[] would add the
      // very key whose absence is being checked.
      const bool staged = id == 3 || id == 4 || id == 9 || id == 10;
      EXPECT_EQ(shown.count(mode->name + " Stage: "), staged ? 1u : 0u) << mode->name;
    }
  }
}

TEST_F(StatsTest, RowsComeInTheirOrderWithTitlesAndSpacersBetweenGroups) {
  auto items = Stats::create_stat_items();
  std::vector<std::string> titles;
  for (StatItem* item : items) {
    // A null value marks a title. Spacers carry a value, so they do not turn up in this list and
    // are checked by index below.
    if (item->get_value() == nullptr) titles.push_back(item->get_name()->getString());
  }
  std::vector<std::string> expected = {"General stats", "Level stats", "User bonuses"};
  // The expected order follows the iteration order of the two mode maps, standard modes before
  // hardcore ones.
  for (const auto& [id, mode] : Modes) expected.push_back(mode->name + " stats");
  for (const auto& [id, mode] : HardcoreModes) expected.push_back(mode->name + " stats");
  EXPECT_EQ(titles, expected);
  // Index 0 is the title "General stats", the six counters take 1 to 6, and the spacer follows at
  // 7. Adding a row to the first group moves these indices.
  EXPECT_EQ(items[1]->get_name()->getString(), "Games Played: ");
  EXPECT_EQ(items[7]->get_name()->getString(), " ") << "a spacer ends the group";
}

TEST_F(StatsTest, LargeNumbersAreGroupedByCommas) {
  UserManager::add_lifetime_destroyed(1234567);
  // The score comes first and the mode id second. The value is above 4,294,967,295, so it also
  // shows that a score passes through storage and formatting without being cut to 32 bits.
  UserManager::set_high_score(9876543210ULL, 1);
  // The rows are created after the counters are set, so they are built from the new values.
  auto shown = rows(Stats::create_stat_items());
  EXPECT_EQ(shown["Blocks Destroyed: "], "1,234,567");
  EXPECT_EQ(shown[Modes.at(1)->name + " High Score: "], "9,876,543,210");
}

TEST_F(StatsTest, TheGridShowsTheAchievementsThatAreNotHiddenLockedOnesAtHalfOpacity) {
  // One ordinary and one hidden achievement are unlocked, so that being unlocked can be told apart
  // from being shown.
  AchievementManager::get_instance()->unlock("Careless");
  AchievementManager::get_instance()->unlock("Hardcore");
  Stats* stats = show(Stats::create());
  auto displays = all<AchievementDisplay>(stats->get_achievement_view());
  // Two of the 37 achievements are hidden, which leaves 35 cards. The total is checked as well, so
  // a new achievement makes both numbers need another look.
  EXPECT_EQ(AchievementManager::get_instance()->get_achievements().size(), 37u);
  ASSERT_EQ(displays.size(), 35u);
  int bright = 0;
  for (AchievementDisplay* display : displays) {
    EXPECT_NE(display->get_title()->getString(), "Hardcore") << "hidden, even when unlocked";
    // Full opacity stands for unlocked and 128, about half of 255, for locked. The counter then
    // proves that the one bright card was really met.
    if (display->getOpacity() == 255) {
      ++bright;
      EXPECT_EQ(display->get_title()->getString(), "Careless");
    } else {
      EXPECT_EQ(display->getOpacity(), 128) << "dimmed, still readable";
    }
  }
  EXPECT_EQ(bright, 1);
  // The list sits above the grid, both inside the screen.
  const engine::Rect list = stats->get_stats_view()->getBoundingBox();
  const engine::Rect grid = stats->get_achievement_view()->getBoundingBox();
  // The y axis points up, so the grid's upper edge may not pass the list's lower edge. Half a unit
  // of slack absorbs rounding.
  EXPECT_LE(grid.getMaxY(), list.getMinY() + 0.5f);
  EXPECT_GE(grid.getMinY(), -0.5f);
  EXPECT_LE(list.getMaxY(), stats->top + 0.5f);
}

TEST_F(StatsTest, NamesNeverRunIntoTheirValuesAtTheLargestTextInTheWidestFont) {
  PreferenceManager::get_instance()->set_preference<int>("FontSizePercentage", 150);
  // Gives one row a nine-character value, "1,234,567", so that the gap is tested with a wide
  // number and not just with zeros.
  UserManager::add_lifetime_destroyed(1234567);
  for (int theme : {0, 2}) {
    SCOPED_TRACE(theme);
    AssetManager::get_instance()->apply_theme(theme);
    Stats* stats = show(Stats::create());
    for (StatItem* item : all<StatItem>(stats)) {
      if (item->get_value() == nullptr) continue;
      // The comparison is strict: a name that just touches its value fails too.
      EXPECT_LT(item->get_name()->getBoundingBox().getMaxX(),
                item->get_value()->getBoundingBox().getMinX())
          << item->get_name()->getString();
    }
  }
}

TEST_F(StatsTest, RowsKeepTheirDistanceFromTheWindowsSidesAtEverySize) {
  PreferenceManager::get_instance()->set_preference<int>("FontSizePercentage", 150);
  // All three sizes have the same 9:16 shape, so only the scale changes between them.
  for (const engine::Size window : {engine::Size(432, 768), engine::Size(720, 1280),
                                    engine::Size(1080, 1920)}) {
    SCOPED_TRACE(window.width);
    // The window is resized before the screen is created, so the layout is made for that size.
    test_support::set_window(window);
    for (bool about : {false, true}) {
      // The two screens have different types, and the conditional needs one common pointer type,
      // hence the cast to the base layer.
      MyLayer* screen = about ? static_cast<MyLayer*>(show(About::create())) : show(Stats::create());
      for (StatItem* item : all<StatItem>(screen)) {
        if (item->get_value() == nullptr) continue;
        SCOPED_TRACE(item->get_name()->getString());
        // The margin is two percent of the width: at 432 a name starts at 8.64 or later and a
        // value ends by 423.36.
        EXPECT_GE(test_support::window_box(item->get_name()).left, 0.02f * window.width);
        EXPECT_LE(test_support::window_box(item->get_value()).right, 0.98f * window.width);
      }
    }
  }
}

// The grid's cards are small at the phone size (their picture is a wide banner): their text keeps
// off the picture's frame and takes the room inside it, so it still reads.
TEST_F(StatsTest, TheAchievementCardsTextReadsInsideItsFrameAtThePhoneSizeInEveryTheme) {
  using test_support::window_box;
  test_support::set_window(engine::Size(432, 768));
  PreferenceManager::get_instance()->set_preference<int>("FontSizePercentage", 150);
  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    SCOPED_TRACE(theme.name);
    AssetManager::get_instance()->apply_theme(theme.id);
    Stats* stats = show(Stats::create());
    const auto cards = all<AchievementDisplay>(stats->get_achievement_view());
    // An empty grid would let the loop below pass without checking a single card.
    ASSERT_FALSE(cards.empty());
    for (AchievementDisplay* card : cards) {
      SCOPED_TRACE(card->get_title()->getString());
      const test_support::Box box = window_box(card);
      // A card 100 high leaves its text the 76 from 14 above the lower edge to 10 below the upper
      // one; the sides are not narrowed.
      const float h = box.top - box.bottom;
      // Inside the frame: it runs a tenth of the height in from the top, a seventh from the
      // bottom.
      const test_support::Box inner{box.left, box.right, box.bottom + 0.14f * h,
                                    box.top - 0.1f * h};
      engine::Label* description = card->get_description();
      EXPECT_TRUE(window_box(card->get_title()).inside(inner));
      EXPECT_TRUE(window_box(card->get_reward()).inside(inner));
      const test_support::Box title = window_box(card->get_title());
      EXPECT_GE(title.top - title.bottom, 10.0f);
      // Drawn size in window pixels: a description that fits a line takes a size that reads, a
      // long one wraps rather than shrinking to a sliver.
      const float size = description->getRenderingFontSize() * card->getScale();
      // The card is drawn scaled, so its scale counts: a font rendered at 15 on a card scaled by
      // 0.5 gives 7.5, which just passes for a text of up to 35 characters.
      EXPECT_GE(size, description->getString().size() <= 35 ? 7.5f : 5.0f);
      // Every letter drawn, inside the frame.
      for (int i = 0; i < description->getStringLength(); ++i) {
        engine::Sprite* letter = description->getLetter(i);
        // A character may have no visible sprite of its own; there is then no box to measure.
        if (letter == nullptr || !letter->isVisible() || letter->getContentSize().width <= 0)
          continue;
        EXPECT_TRUE(window_box(letter).inside(inner)) << i;
      }
    }
  }
}

TEST_F(StatsTest, AboutCreditsTheProjectNotAPerson) {
  About* about = show(About::create());
  auto items = all<StatItem>(about);
  // Fatal, because the lines below index into the list. The first row is the heading and the
  // second the credit itself.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->get_name()->getString(), "Credits");
  EXPECT_EQ(items[1]->get_name()->getString(), "Programming");
  EXPECT_EQ(items[1]->get_value()->getString(), "The Tumbrix developers");
}

}  // namespace
