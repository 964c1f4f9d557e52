// The theme selector: which themes its arrows walk, in which order, what a touch stores and
// applies, and stored ids it does not own or that name no theme.
#include "screens/theme_selector.h"

#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "persistence/preference_manager.h"
#include "presentation/theme.h"
#include "screen_fixture.h"
#include "screens/stats.h"

namespace {

using ThemeSelectorTest = ScreenFixture;

int stored_theme() { return PreferenceManager::get_instance()->get_preference<int>("Theme"); }

std::vector<int> available_ids() {
  std::vector<int> ids;
  for (const auto& [id, theme] : AssetManager::get_instance()->available_themes())
    ids.push_back(id);
  return ids;
}

TEST_F(ThemeSelectorTest, ArrowsWalkTheOwnedThemesInListOrderAndWrapAtBothEnds) {
  struct Case {
    std::vector<int> owned;
    std::vector<int> list;
    bool right;
    std::vector<int> shown;  // theme after each of three touches
  };
  const Case cases[] = {
      {{}, {0}, true, {0, 0, 0}},
      {{}, {0}, false, {0, 0, 0}},
      // Default is last in the list: right wraps to the first entry.
      {{1}, {1, 0}, true, {1, 0, 1}},
      {{1}, {1, 0}, false, {1, 0, 1}},
      {{1, 2, 4, 5}, {5, 4, 2, 1, 0}, true, {5, 4, 2}},
      {{1, 2, 4, 5}, {5, 4, 2, 1, 0}, false, {1, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "owned " << c.owned.size() << " right " << c.right);
    PreferenceManager::get_instance()->set_preference<int>("Theme", 0);
    own_themes(c.owned);
    EXPECT_EQ(available_ids(), c.list);
    ThemeSelector* selector = ThemeSelector::create();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->get_theme_id(), 0);
    for (int expected : c.shown) {
      if (c.right) {
        selector->select_next();
      } else {
        selector->select_previous();
      }
      EXPECT_EQ(selector->get_theme_id(), expected);
      EXPECT_EQ(stored_theme(), expected);
      EXPECT_EQ(AssetManager::get_instance()->active_theme(), expected);
      EXPECT_EQ(selector->get_name()->getString(), ACTIVE_THEME()->get_name());
    }
  }
}

TEST_F(ThemeSelectorTest, StoredThemesOutsideTheListStartAtTheFirstEntry) {
  own_themes({1});
  struct Case {
    int stored;
    std::string name;
  };
  // Vapor is shipped but not owned; 3 was never used; 99 names nothing.
  for (const Case& c : {Case{2, "Vapor"}, Case{3, ""}, Case{99, ""}}) {
    SCOPED_TRACE(c.stored);
    PreferenceManager::get_instance()->set_preference<int>("Theme", c.stored);
    ThemeSelector* selector = ThemeSelector::create();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->get_index(), 0);
    EXPECT_EQ(selector->get_theme_id(), c.stored) << "shown until the first touch";
    EXPECT_EQ(selector->get_name()->getString(), c.name);
    EXPECT_GT(selector->get_picture()->getContentSize().width, 0) << "the fallback picture";
    selector->select_next();
    EXPECT_EQ(selector->get_theme_id(), 0);
    EXPECT_EQ(stored_theme(), 0);
  }
}

TEST_F(ThemeSelectorTest, AnArrowTouchOnTheOptionsScreenRestylesItAndEveryLaterScreen) {
  own_themes({1});
  OptionsScreen* options = show(OptionsScreen::create());
  // The allocator may hand the rebuilt view the old one's address: mark the old one instead.
  options->get_page_view()->setTag(777);
  auto selectors = all<ThemeSelector>(options);
  ASSERT_EQ(selectors.size(), 1u);
  tap(selectors.front()->get_right_arrow());

  EXPECT_EQ(stored_theme(), 1);
  EXPECT_EQ(ACTIVE_THEME()->get_name(), "Echo");
  EXPECT_NE(options->get_page_view()->getTag(), 777) << "rebuilt in the new theme";
  EXPECT_EQ(options->get_page_view()->getCurrentPageIndex(), 0);
  selectors = all<ThemeSelector>(options);
  ASSERT_EQ(selectors.size(), 1u);
  EXPECT_EQ(selectors.front()->get_name()->getString(), "Echo");

  show(Stats::create());
  EXPECT_NE(SM("background").find("echo/"), std::string::npos) << SM("background");

  // A restart applies the stored theme again.
  AssetManager::destroy_instance();
  EXPECT_EQ(AssetManager::get_instance()->active_theme(), 1);
}

}  // namespace
