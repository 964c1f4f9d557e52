// Modal panels: touches, closing once, timed panels, the question and the achievement banners.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/label.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/ui/button.h"
#include "kit_fixture.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "ui_kit/achievement_display.h"
#include "presentation/asset_manager.h"
#include "ui_kit/auto_size_text_box.h"
#include "ui_kit/dynamic_currency_display.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/menu_button_checked.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/score_card.h"
#include "ui_kit/screen_hooks.h"
#include "ui_kit/screen_kit_hooks.h"
#include "ui_kit/self_destroying_popup.h"
#include "ui_kit/yes_no_popup.h"

namespace {

using KitPopupTest = KitFixture;

// A screen that counts the touches that reach it.
class CountingLayer : public MyLayer {
 public:
  static CountingLayer* create() {
    auto* layer = new CountingLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  // Only counts. A test compares the count before and after a tap to tell whether a popup let the
  // touch through.
  void on_touch_ended(engine::Touch*, engine::Event*) override { ++touches; }
  int touches = 0;

 private:
  CountingLayer() : MyLayer(false) {}
};

// Opens with a tap that has to reach the screen, so that an unchanged count later can be put down
// to the popup. The last tap shows that the screen hears touches again once the popup has gone.
TEST_F(KitPopupTest, PanelSwallowsEveryTouchAndClosesOnce) {
  CountingLayer* screen = CountingLayer::create();
  engine::Director::getInstance()->replaceScene(ScreenHooks::wrap(screen));
  frames(2);
  tap(engine::Vec2(100, 100));
  ASSERT_EQ(screen->touches, 1);

  Popup* popup = Popup::create(engine::Size(600, 400), engine::Vec2(540, 960), "popUpBG", true);
  ASSERT_NE(popup, nullptr);
  engine::RefPtr<Popup> keep(popup);  // to look at it after it removed itself
  int exits = 0;
  popup->set_function_on_exit([&] { ++exits; });
  screen->addChild(popup, 10);
  frames(1);
  // Outside the panel and on it: nothing reaches the screen.
  tap(engine::Vec2(100, 100));
  tap(engine::Vec2(540, 960));
  EXPECT_EQ(screen->touches, 1);

  // The close button sits in the panel's top right corner, inside it.
  engine::ui::Button* close = popup->get_close_button();
  ASSERT_NE(close, nullptr);
  // For the 600 x 400 panel the margins are 5% of each side, 30 and 20, and the button is a tenth
  // of the panel's height, 40.
  EXPECT_NEAR(close->rightEdge(), 600 - 30, 1e-3);
  EXPECT_NEAR(close->topEdge(), 400 - 20, 1e-3);
  EXPECT_NEAR(close->height(), 40, 1e-3);

  // Read before the first tap, so the second tap lands on the same window point while the popup is
  // already closing.
  const engine::Vec2 on_close = centre_of(close);
  tap(on_close);
  EXPECT_TRUE(popup->is_closing());
  frames(10);
  tap(on_close);
  // The third request to close, after two taps on the button. Together they must still run the
  // exit function only once.
  popup->destroy_with_animation();
  seconds(1.1f);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(popup->getParent() == nullptr);
  tap(engine::Vec2(100, 100));
  EXPECT_EQ(screen->touches, 2) << "the screen gets its touches back";
}

// Each case names the side that is tapped and the answer it must give. In {true, true, 0, 1} the
// no button is on the left and the left one is tapped, so no ends at 1 and yes at 0. The tap on
// the other button afterwards must change neither count, and exit must have run once.
TEST_F(KitPopupTest, AnsweredQuestionIgnoresTheOtherButton) {
  struct Case {
    bool order;  // true: no on the left
    bool tap_left;
    int yes, no;
  };
  for (const Case& c :
       {Case{false, true, 1, 0}, Case{false, false, 0, 1}, Case{true, true, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "order " << c.order << " left " << c.tap_left);
    YesNoPopup* popup = YesNoPopup::create(engine::Size(540, 960), engine::Vec2(540, 960),
                                           "Are you sure?", c.order);
    ASSERT_NE(popup, nullptr);
    int yes = 0, no = 0, exits = 0;
    popup->set_function_on_yes([&] { ++yes; });
    popup->set_function_on_no([&] { ++no; });
    popup->set_function_on_exit([&] { ++exits; });
    // The popup removes itself when answered, yet is_destroyed() is read after that. This
    // reference keeps it alive until the release() at the end of the case.
    popup->retain();
    layer->addChild(popup, 10);
    frames(1);
    MenuButton* left = c.order ? popup->get_no_button() : popup->get_yes_button();
    MenuButton* right = c.order ? popup->get_yes_button() : popup->get_no_button();
    EXPECT_LT(left->getPositionX(), right->getPositionX());
    // Buttons and question inside the panel, the question above the buttons.
    EXPECT_GE(left->leftEdge(), 0);
    EXPECT_LE(right->rightEdge(), popup->getContentSize().width);
    EXPECT_GE(left->bottomEdge(), 0);
    EXPECT_LE(popup->get_text_box()->topEdge(), popup->getContentSize().height);
    EXPECT_GT(popup->get_text_box()->bottomEdge(), left->topEdge());
    MenuButton* first = c.tap_left ? left : right;
    MenuButton* second = c.tap_left ? right : left;
    // Both centres are taken while the popup is still in place, since the first tap closes it.
    const engine::Vec2 first_at = centre_of(first->get_button());
    const engine::Vec2 second_at = centre_of(second->get_button());
    tap(first_at);
    EXPECT_TRUE(popup->is_destroyed());
    tap(second_at);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(exits, 1);
    popup->release();
  }
}

TEST_F(KitPopupTest, TimedPanelStartsAtOnceAndEndsAfterItsLifetime) {
  for (bool closed_early : {false, true}) {
    SCOPED_TRACE(closed_early ? "closed early" : "runs out");
    int starts = 0, exits = 0;
    // The 5 is the lifetime in seconds. The callbacks capture counters local to this round by
    // reference, so the popup has to finish within the round, which both branches see to.
    SelfDestroyingPopup* popup = SelfDestroyingPopup::create(
        engine::Size(500, 300), engine::Vec2(540, 960), [&](SelfDestroyingPopup*) { ++starts; }, 5,
        "popUpBG", true);
    ASSERT_NE(popup, nullptr);
    popup->set_function_on_exit([&] { ++exits; });
    layer->addChild(popup);
    frames(1);
    EXPECT_EQ(starts, 1);
    if (closed_early) {
      seconds(1);
      popup->destroy();
      EXPECT_EQ(exits, 1);
      // Waits past the moment the popup would have run out by itself, to show that closing early
      // leaves no timer behind that calls the exit function again.
      seconds(5);
      EXPECT_EQ(exits, 1);
      continue;
    }
    // Brackets the lifetime: after 4.9 s the popup must still be open, and after 5.05 s it must
    // have closed.
    seconds(4.9f);
    EXPECT_EQ(exits, 0);
    seconds(0.15f);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(starts, 1);
  }
}

TEST_F(KitPopupTest, ScoreCardStaysThenFadesAndGoes) {
  int exits = 0;
  // The last two arguments are a lifetime of 3 s and a fade of 1 s that lies within it. The card
  // is therefore opaque until 2 s, near half of 255 at 2.5 s, and gone by 3.05 s.
  ScoreCard* card = ScoreCard::create(
      engine::Size(864, 672), engine::Vec2(540, 960), [&] { ++exits; }, "Stage 2: 1,250", 3, 1);
  ASSERT_NE(card, nullptr);
  // Keeps the card readable after it has taken itself off the layer; the release() at the end
  // balances it.
  card->retain();
  layer->addChild(card, 12);
  EXPECT_EQ(card->get_text()->getString(), "Stage 2: 1,250");
  EXPECT_EQ(card->get_text()->getDimensions(), engine::Size(864 * 0.8f, 672 * 0.8f));
  seconds(2);
  EXPECT_EQ(card->getOpacity(), 255);
  seconds(0.5f);
  EXPECT_GT(card->getOpacity(), 100);
  EXPECT_LT(card->getOpacity(), 155);
  EXPECT_LT(card->get_text()->getDisplayedOpacity(), 155) << "the text fades with the card";
  EXPECT_EQ(exits, 0);
  seconds(0.55f);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(card->getParent(), nullptr);
  card->release();
}

TEST_F(KitPopupTest, CheckedButtonActsOnlyOnYes) {
  int acted = 0;
  MenuButtonChecked* reset = MenuButtonChecked::create([&] { ++acted; }, "Reset");
  ASSERT_NE(reset, nullptr);
  reset->scaleByHeight(150);
  reset->setPosition(engine::Vec2(540, 300));
  layer->addChild(reset);
  frames(1);
  // The tap does not run the action. It adds a question to the layer's children, where the loop
  // below finds it by type.
  tap(centre_of(reset->get_button()->get_button()));
  YesNoPopup* question = nullptr;
  for (engine::Node* child : layer->getChildren()) {
    if (auto* p = dynamic_cast<YesNoPopup*>(child)) question = p;
  }
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->get_yes_button()->get_label()->getString(), "Yes");
  // Opening the question must leave the action untouched; only the tap on yes may raise the count
  // to 1.
  EXPECT_EQ(acted, 0);
  tap(centre_of(question->get_yes_button()->get_button()));
  EXPECT_EQ(acted, 1);
}

// The game's own window, where the question's answers once came out 7 px high.
class KitGameWindowPopupTest : public KitFixture {
 protected:
  engine::Size window() const override { return engine::Size(432, 768); }
};

TEST_F(KitGameWindowPopupTest, CheckedButtonsQuestionHasReadableAnswersInEveryTheme) {
  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    SCOPED_TRACE(theme.name);
    AssetManager::get_instance()->apply_theme(theme.id);
    // A fresh screen for each theme, made after the theme is applied. It also replaces layer, so
    // the children searched below hold only this round's question.
    show_screen();
    MenuButtonChecked* reset = MenuButtonChecked::create([] {}, "Reset Stats");
    ASSERT_NE(reset, nullptr);
    reset->scaleByHeight(layer->layer_size.height * 0.08f, layer->layer_size.width * 0.5f);
    reset->setPosition(engine::Vec2(layer->layer_center.x, 100));
    layer->addChild(reset);
    frames(1);
    tap(centre_of(reset->get_button()->get_button()));
    YesNoPopup* question = nullptr;
    for (engine::Node* child : layer->getChildren()) {
      if (auto* p = dynamic_cast<YesNoPopup*>(child)) question = p;
    }
    ASSERT_NE(question, nullptr);
    // The panel keeps a row of 0.2 x its area's height (0.7 x its own) for the answers.
    const float row = layer->layer_size.height * 0.5f * 0.7f * 0.2f;
    for (MenuButton* answer : {question->get_yes_button(), question->get_no_button()}) {
      SCOPED_TRACE(answer->get_label()->getString());
      EXPECT_GE(answer->height(), row * 0.75f);
      EXPECT_LE(answer->height(), row + 0.5f);
      // 12 px of line is about the least the button fonts stay legible at.
      EXPECT_GE(answer->get_label()->height(), 12.0f);
      EXPECT_LE(answer->get_label()->width(), answer->width());
    }
    EXPECT_GE(question->get_yes_button()->bottomEdge(), 0);
    EXPECT_LT(question->get_yes_button()->topEdge(), question->get_text_box()->bottomEdge());
  }
}

TEST_F(KitPopupTest, BannersStackOneItemApartAndMoveToTheNextScreen) {
  // SetUp() has reset the hooks, so a test that relies on them installs them itself before the
  // first unlock.
  install_screen_kit_hooks();
  AchievementManager* achievements = AchievementManager::get_instance();
  for (const char* id : {"Lazarus", "Newbie", "Addicted"}) achievements->unlock(id, layer);
  std::vector<AchievementDisplay*> banners;
  for (engine::Node* child : layer->getChildren()) {
    if (auto* b = dynamic_cast<AchievementDisplay*>(child)) banners.push_back(b);
  }
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(achievements->get_popup_queue().size(), 3u);
  // Gives the banners time to slide in; their edges are compared only once they are at rest.
  seconds(0.6f);
  const float h = banners[0]->height();
  // A fifth of the screen's height unless that would be wider than the screen.
  EXPECT_LE(h, layer->layer_size.height * 0.2f + 0.5f);
  EXPECT_TRUE(std::abs(h - layer->layer_size.height * 0.2f) < 0.5f ||
              std::abs(banners[0]->width() - layer->layer_size.width) < 0.5f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(banners[i]->getLocalZOrder(), AchievementDisplay::kBannerZOrder);
    // Settled: the first just under the top edge, each later one an item height lower.
    EXPECT_NEAR(banners[i]->topEdge(), layer->top - (i + 0.01f) * h, 0.5f) << i;
  }
  // A new screen comes before they are gone: it shows them again and takes the queue.
  MyLayer* next = show_screen();
  frames(1);
  int moved = 0;
  for (engine::Node* child : next->getChildren()) {
    if (dynamic_cast<AchievementDisplay*>(child) != nullptr) ++moved;
  }
  EXPECT_EQ(moved, 3);
  EXPECT_TRUE(achievements->get_popup_queue().empty());
  seconds(3);
  for (engine::Node* child : next->getChildren()) {
    EXPECT_EQ(dynamic_cast<AchievementDisplay*>(child), nullptr) << "banners leave in the end";
  }
  // In a list a locked achievement is dimmed, title and reward with it.
  Achievement* locked = achievements->find("Exponential");
  ASSERT_FALSE(locked->unlocked);
  AchievementDisplay* item = AchievementDisplay::create(locked);
  // The dimming sits on the banner itself, and the title gets it through its parent, which is why
  // the title is checked by its displayed opacity after the item is added.
  EXPECT_EQ(item->getOpacity(), 64);
  next->addChild(item);
  EXPECT_EQ(item->get_title()->getDisplayedOpacity(), 64);
  EXPECT_EQ(AchievementDisplay::create(achievements->find("Lazarus"))->getOpacity(), 255);
  // Banners that ran their course on their own screen leave the queue.
  achievements->unlock("Regular", next);
  // The entry stays queued while its banner is on show and leaves when the banner ends, which the
  // check after 3 s confirms.
  EXPECT_EQ(achievements->get_popup_queue().size(), 1u);
  seconds(3);
  EXPECT_TRUE(achievements->get_popup_queue().empty());
}

TEST_F(KitPopupTest, CoinDisplayOfTheInfoBarFollowsPayments) {
  install_screen_kit_hooks();
  ASSERT_NE(layer->get_info_bar(), nullptr);
  // No frame is stepped before the check, so the display has to take the new amount during the
  // payment itself. The total is exactly 2500 because the fixture starts from an empty folder.
  StoreManager::get_instance()->add_currency(2500);
  EXPECT_EQ(layer->get_info_bar()->get_currency_display()->get_currency(), 2500);
}

}  // namespace

namespace {

TEST_F(KitPopupTest, BannersLeftUnderAPushedScreenDoNotTakeNewerEntries) {
  install_screen_kit_hooks();
  AchievementManager* achievements = AchievementManager::get_instance();
  MyLayer* first = layer;
  achievements->unlock("Lazarus", first);
  achievements->unlock("Newbie", first);
  seconds(0.5f);
  // A screen pushed over this one takes the waiting banners along.
  MyLayer* pushed = MyLayer::create();
  engine::Director* director = engine::Director::getInstance();
  // Pushing keeps the first screen and its banners alive underneath, while their queue entries
  // move to the new screen. That leaves the first screen with banners that no longer own an entry.
  director->pushScene(ScreenHooks::wrap(pushed));
  frames(2);
  EXPECT_TRUE(achievements->get_popup_queue().empty());
  director->popScene();
  frames(2);
  // Back on the first screen its old banners play out; a new unlock must outlive them.
  achievements->unlock("Regular", first);
  ASSERT_EQ(achievements->get_popup_queue().size(), 1u);
  // The old banners were on show for about 0.5 s before the push, so by now they have had about
  // 2.8 s and the new one 2.3 s. Their ending must not remove the new entry, which goes only when
  // its own banner ends, within the next 0.6 s.
  seconds(2.3f);
  EXPECT_EQ(achievements->get_popup_queue().size(), 1u);
  seconds(0.6f);
  EXPECT_TRUE(achievements->get_popup_queue().empty());
}

}  // namespace
