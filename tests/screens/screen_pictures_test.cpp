// The store and the mode selection drawn headless in every theme at the phone's window size and
// kept as PNG artefacts for a person to look at; the checks ask that every text sits on its panel,
// clear of the others, and every panel on the window and clear of its neighbours.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "presentation/asset_manager.h"
#include "screens/menu_button_champ.h"
#include "screens/mode_card.h"
#include "screens/mode_select.h"
#include "screens/store.h"
#include "screens/store_button_mode_locked.h"
#include "screens/store_button_one_time.h"
#include "screens/store_button_recurring.h"
#include "store_modes_fixture.h"
#include "support/window_box.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/scale9_button.h"
#include "ui_kit/scale9_sprite.h"
#include "ui_kit/scrollable_text_box.h"
#include "ui_kit/stat_list.h"

namespace {

using test_support::Box;
using test_support::window_box;

// The pieces, each inside the frame and clear of one another.
void expect_laid_out(const std::vector<const engine::Node*>& pieces, const engine::Node* frame,
                     const std::string& what) {
  // The checks are non-fatal and name the piece by its index, so one run reports every misplaced
  // piece. Starting j at i + 1 compares a pair once and never a piece with itself: four pieces
  // give six comparisons.
  const Box outer = window_box(frame);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Box box = window_box(pieces[i]);
    EXPECT_TRUE(box.inside(outer)) << what << ": piece " << i;
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(box.overlaps(window_box(pieces[j]))) << what << ": pieces " << i << ", " << j;
    }
  }
}

// Walks the tree depth first with the root included, so a parent comes before its children. The
// search goes on below a match, which means nested nodes of the same type are found too.
template <typename T>
std::vector<T*> all(engine::Node* root) {
  std::vector<T*> out;
  if (auto* found = dynamic_cast<T*>(root)) out.push_back(found);
  for (engine::Node* child : root->getChildren()) {
    for (T* below : all<T>(child)) out.push_back(below);
  }
  return out;
}

// Checks the text inside each item first and collects the panels on the way, then compares the
// panels of both kinds of item with one another. The boxes are in window coordinates and depend on
// the scroll position, so call it while the column is still at its top.
void expect_store_laid_out(Store* shop) {
  // The box takes left, right, bottom and top, in that order.
  const Box window{0, shop->window_size.width, 0, shop->window_size.height};
  std::vector<const engine::Node*> panels;
  for (StoreButtonRecurring* item : all<StoreButtonRecurring>(shop)) {
    const std::string name = item->get_name_label()->getString();
    expect_laid_out({item->get_name_label(), item->get_price_display()}, item->get_panel(), name);
    panels.push_back(item->get_panel());
  }
  for (StoreButtonOneTime* item : all<StoreButtonOneTime>(shop)) {
    const std::string name = item->get_name_label()->getString();
    expect_laid_out({item->get_name_label(), item->get_price_display()}, item->get_panel(), name);
    panels.push_back(item->get_panel());
    // An item with nothing to try keeps its try panel but hides it; a hidden panel takes no
    // visible room and must stay out of the overlap check.
    if (item->get_try_panel()->isVisible()) {
      expect_laid_out({item->get_try_label()}, item->get_try_panel(), name + " try");
      panels.push_back(item->get_try_panel());
    }
  }
  for (std::size_t i = 0; i < panels.size(); ++i) {
    EXPECT_TRUE(window_box(panels[i]).inside(window)) << "panel " << i;
    for (std::size_t j = i + 1; j < panels.size(); ++j) {
      EXPECT_FALSE(window_box(panels[i]).overlaps(window_box(panels[j])))
          << "panels " << i << ", " << j;
    }
  }
}

// The pieces are measured against the card's own background and not the window, so a page that is
// currently off the window can be checked as well.
void expect_card_laid_out(ModeCard* card) {
  const std::string name = card->get_title()->getString();
  expect_laid_out(
      {card->get_title(), card->get_stat_list(), card->get_description(), card->get_button()},
      card->get_background(), name);
  // The card's button comes in several types. The casts pick out the two that hold further pieces
  // of their own; a plain button matches neither and needs no more than the check above.
  if (auto* offers = dynamic_cast<StoreButtonModeLocked*>(card->get_button())) {
    StoreButtonOneTime* buy = offers->get_buy_button();
    StoreButtonRecurring* once = offers->get_play_once_button();
    expect_laid_out({buy->get_panel(), buy->get_try_panel(), once->get_panel()}, offers,
                    name + " offers");
    expect_laid_out({buy->get_name_label(), buy->get_price_display()}, buy->get_panel(),
                    name + " buy");
    expect_laid_out({once->get_name_label(), once->get_price_display()}, once->get_panel(),
                    name + " play once");
  }
  if (auto* champ = dynamic_cast<MenuButtonChamp*>(card->get_button())) {
    expect_laid_out({champ->get_label(), champ->get_fee_display()}, champ->get_button(),
                    name + " button");
  }
}

// Adds an offscreen renderer to the fixture. The director is handed a plain pointer while the
// renderer stays owned here, so the two have to be parted before the renderer goes.
class ScreenPicturesTest : public StoreModesFixture {
 protected:
  void SetUp() override {
    StoreModesFixture::SetUp();
    renderer = engine::SdlRenderer::createOffscreen(432, 768);
    // A fatal failure in SetUp skips the test body, so nothing is drawn without a renderer;
    // TearDown still runs.
    ASSERT_TRUE(renderer);
    engine::Director::getInstance()->setRenderer(renderer.get());
    folder = std::filesystem::path(TUMBRIX_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // Comes before the base TearDown, which destroys the director that holds the pointer.
    engine::Director::getInstance()->setRenderer(nullptr);
    StoreModesFixture::TearDown();
  }

  // The two frames let a scroll jump or page change made just before take effect in the picture. A
  // failed save leaves only this helper, and the test goes on to the next picture.
  void shoot(const std::string& name) {
    step(2);
    ASSERT_TRUE(renderer->saveScreenshot((folder / (name + ".png")).string()));
  }

  std::unique_ptr<engine::SdlRenderer> renderer;
  std::filesystem::path folder;
};

TEST_F(ScreenPicturesTest, StoreAndModeSelectionInEveryTheme) {
  give_coins(123456);
  // Owning some modes and one theme while the rest stay for sale puts both states into the same
  // pictures.
  store().unlock_mode(3);
  store().unlock_theme(1);
  store().unlock_mode(9);
  // The banners of the achievements these unlocked pass first.
  show(Store::create());
  wait(20);
  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    SCOPED_TRACE(theme.name);
    // The theme is applied before the screens are created, and every screen is created anew for
    // each theme.
    AssetManager::get_instance()->apply_theme(theme.id);
    const std::string suffix = std::string("_") + theme.name;

    Store* shop = show(Store::create());
    // Has to come before the jump to the bottom, which would move the panels within the window.
    expect_store_laid_out(shop);
    shoot("store_top" + suffix);
    static_cast<engine::ui::ScrollView*>(shop->get_nodes()[0])->jumpToBottom();
    shoot("store_bottom" + suffix);

    // Both preferences are set before the screen is created; each later change is likewise
    // followed by a new ModeSelect.
    PreferenceManager::get_instance()->set_preference<bool>("HardcoreModes", false);
    PreferenceManager::get_instance()->set_preference<bool>("CardViewEnabled", true);
    ModeSelect* modes = show(ModeSelect::create());
    engine::ui::PageView* pages = modes->get_page_view();
    for (engine::Node* page : pages->getPages()) expect_card_laid_out(static_cast<ModeCard*>(page));
    shoot("modes_card_standard" + suffix);
    // Page indices count from zero, so this is the second card.
    pages->setCurrentPageIndex(1);
    shoot("modes_card_championship" + suffix);
    pages->setCurrentPageIndex(3);
    shoot("modes_card_locked" + suffix);
    PreferenceManager::get_instance()->set_preference<bool>("HardcoreModes", true);
    modes = show(ModeSelect::create());
    for (engine::Node* page : modes->get_page_view()->getPages()) {
      expect_card_laid_out(static_cast<ModeCard*>(page));
    }
    modes->get_page_view()->setCurrentPageIndex(1);
    shoot("modes_card_hardcore" + suffix);
    PreferenceManager::get_instance()->set_preference<bool>("HardcoreModes", false);
    // Without the card view the modes are listed as buttons, so the championship button is
    // searched for in the tree instead of being taken from a page.
    PreferenceManager::get_instance()->set_preference<bool>("CardViewEnabled", false);
    modes = show(ModeSelect::create());
    auto* champ = find_node<MenuButtonChamp>(modes, [](MenuButtonChamp*) { return true; });
    ASSERT_NE(champ, nullptr);
    expect_laid_out({champ->get_label(), champ->get_fee_display()}, champ->get_button(),
                    "Championship button");
    shoot("modes_buttons" + suffix);
  }
}

}  // namespace
