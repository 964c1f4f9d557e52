// Screens that rebuild themselves, the back key, buttons that open screens, and the factories
// screens are built with.
#include <gtest/gtest.h>

#include "engine/actions/composite_actions.h"
#include "engine/core/label.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/layout.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "kit_fixture.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/my_layer_refreshable.h"
#include "ui_kit/screen_hooks.h"
#include "ui_kit/scrollable_text_box.h"
#include "ui_kit/text_box.h"

namespace {

using KitScreenTest = KitFixture;

// A screen with one label whose text says how often it was built.
class CountingScreen : public MyLayerRefreshable {
 public:
  // Returns an autoreleased screen, so it has to go into a scene or a RefPtr before the pool is
  // drained. Building the content is left to the base class, which calls create_nodes; this asks
  // for the background alone.
  static CountingScreen* create() {
    auto* screen = new CountingScreen();
    screen->init();
    screen->autorelease();
    screen->create_background("background");
    return screen;
  }
  // The label goes into nodes, the list that a rebuild empties first: after refresh the test finds
  // one entry there, not two.
  void create_nodes() override {
    ++builds;
    label = create_label("build " + std::to_string(builds));
    nodes.push_back(label);
  }
  int builds = 0;
  engine::Label* label = nullptr;

 private:
  CountingScreen() : MyLayerRefreshable(false) {}
};

TEST_F(KitScreenTest, RefreshableScreenRebuildsItsWholeContent) {
  CountingScreen* screen = CountingScreen::create();
  engine::Director::getInstance()->replaceScene(ScreenHooks::wrap(screen));
  frames(2);
  ASSERT_EQ(screen->builds, 1) << "built on entry";
  // Holds a reference to the label of build 1. refresh takes that label off the screen, and
  // without the reference the getParent check below could read a freed object.
  engine::RefPtr<engine::Label> first = screen->label;
  screen->refresh();
  EXPECT_EQ(screen->builds, 2);
  EXPECT_EQ(first->getParent(), nullptr) << "the old content is gone";
  EXPECT_EQ(screen->label->getParent(), screen);
  EXPECT_EQ(screen->get_nodes().size(), 1u);

  // A rebuild asked for from a handler happens on the next action step, not inside it.
  screen->refreshWithDelay();
  // Still 2 straight after the call: an immediate rebuild would remove the nodes, perhaps the very
  // button whose handler is running.
  EXPECT_EQ(screen->builds, 2);
  frames(1);
  EXPECT_EQ(screen->builds, 3);

  // The background follows a theme change.
  const std::string before = SM("background");
  AssetManager::get_instance()->apply_theme(1);
  ASSERT_NE(SM("background"), before);
  screen->refresh();
  int backgrounds = 0;
  for (engine::Node* child : screen->getChildren()) {
    // Backgrounds are picked out by their z order of -1. A count of 1 means refresh swapped the
    // old one out; stacking a new one on top would give 2.
    if (child->getLocalZOrder() == -1) ++backgrounds;
  }
  EXPECT_EQ(backgrounds, 1);
}

TEST_F(KitScreenTest, BackKeyAndButtonsSwitchScreensThroughTheHooks) {
  int backs = 0;
  // Swaps the way back for a counter, so the key press can be observed without leaving the scene.
  // The lambda refers to a local variable and must be replaced before this test returns, which
  // reset does further down.
  ScreenHooks::go_back = [&] { ++backs; };
  engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
  EXPECT_EQ(backs, 1);

  // Set by the button callbacks, so a non-null value also proves that a tap ran one. Each callback
  // overwrites it with the layer it has just made.
  MyLayer* opened = nullptr;
  MenuButton* open =
      MenuButton::createWithLayerCallback([&] { return opened = MyLayer::create(); }, "Open");
  MenuButton* swap = MenuButton::createWithLayerReplaceCallback(
      [&] { return opened = MyLayer::create(); }, "Swap");
  open->scaleByHeight(150);
  swap->scaleByHeight(150);
  open->setPosition(engine::Vec2(300, 500));
  swap->setPosition(engine::Vec2(800, 500));
  layer->addChild(open);
  layer->addChild(swap);
  frames(1);
  engine::Director* director = engine::Director::getInstance();
  tap(centre_of(open->get_button()));
  frames(1);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(director->getSceneStackSize(), 2u);
  EXPECT_EQ(ScreenHooks::running_layer(), opened);
  // The default way back pops the pushed screen.
  ScreenHooks::reset();
  ScreenHooks::go_back();
  frames(1);
  EXPECT_EQ(ScreenHooks::running_layer(), layer);
  tap(centre_of(swap->get_button()));
  frames(1);
  EXPECT_EQ(director->getSceneStackSize(), 1u);
  EXPECT_EQ(ScreenHooks::running_layer(), opened);
  // The root screen has nowhere to go back to.
  ScreenHooks::go_back();
  frames(1);
  EXPECT_EQ(ScreenHooks::running_layer(), opened);
}

TEST_F(KitScreenTest, ScrollingTextAlignsInsideItsWindow) {
  struct Case {
    // Both enum values also serve as indices into the expected arrays below, so the arrays must
    // keep the enums' order: TOP, CENTER, BOTTOM and LEFT, MIDDLE, RIGHT.
    ScrollableTextBox::VerticalAlign v;
    ScrollableTextBox::HorizontalAlign h;
  };
  for (const Case& c : {Case{ScrollableTextBox::TOP, ScrollableTextBox::LEFT},
                        Case{ScrollableTextBox::CENTER, ScrollableTextBox::MIDDLE},
                        Case{ScrollableTextBox::BOTTOM, ScrollableTextBox::RIGHT}}) {
    SCOPED_TRACE(testing::Message() << c.v << "/" << c.h);
    ScrollableTextBox* box = ScrollableTextBox::create("Swap two blocks", 0);
    ASSERT_NE(box, nullptr);
    box->set_values(600, 300, 40);
    box->set_vertical_align(c.v);
    box->set_horizontal_align(c.h);
    box->setPosition(engine::Vec2(540, 900));
    const engine::Label* label = box->get_label();
    const engine::Size inner = box->get_scroll_view()->getInnerContainerSize();
    EXPECT_FLOAT_EQ(inner.height, 300) << "a short text gets the window's height";
    // Label positions are those of its centre, with y counted upwards from the bottom of the inner
    // container. With a 300 high container and a 40 high label, TOP gives 300 - 20 = 280, CENTER
    // 150 and BOTTOM 20.
    const float expected_y[] = {inner.height - label->height() * 0.5f, inner.height * 0.5f,
                                label->height() * 0.5f};
    const float expected_x[] = {label->width() * 0.5f, inner.width * 0.5f,
                                inner.width - label->width() * 0.5f};
    EXPECT_NEAR(label->getPositionY(), expected_y[c.v], 1e-3);
    EXPECT_NEAR(label->getPositionX(), expected_x[c.h], 1e-3);
    EXPECT_NEAR(label->height(), 40, 1e-3);
    EXPECT_EQ(box->get_scroll_view()->getPosition(), engine::Vec2(540, 900));
  }
}

TEST_F(KitScreenTest, TextBoxSizesTheSameEveryTime) {
  TextBox* box = TextBox::create("Two lines\nof text", true);
  ASSERT_NE(box, nullptr);
  box->set_values(500, 200, 50);
  const float first = box->get_label()->getScale();
  // Sizing again must not build on the previous result; otherwise the label would shrink or grow
  // with each call.
  box->update_size();
  box->update_size();
  EXPECT_FLOAT_EQ(box->get_label()->getScale(), first);
  // Dimensions are in the label's own units before scaling. At a scale of 0.5, for instance, a 500
  // wide box needs dimensions 1000 wide.
  EXPECT_NEAR(box->get_label()->getDimensions().width * first, 500, 1e-2);
  EXPECT_NEAR(box->get_label()->getDimensions().height * first, 200, 1e-2);
}

TEST_F(KitScreenTest, FactoriesBuildTheViewsScreensUse) {
  NodeVector out;
  engine::ui::ScrollView* list = create_scroll_view(300, 200, 900, &out);
  EXPECT_EQ(list->getAnchorPoint(), engine::Vec2(0.5f, 1));
  EXPECT_EQ(list->getContentSize(), engine::Size(300, 200));
  EXPECT_EQ(list->getInnerContainerSize(), engine::Size(300, 900));
  EXPECT_FALSE(list->isScrollBarEnabled());
  EXPECT_TRUE(list->isBounceEnabled());

  NodeVector column{engine::Sprite::create(SM("button")), engine::Sprite::create(SM("button"))};
  engine::ui::Layout* page =
      create_page(engine::Size(400, 600), engine::Vec2(540, 900), &column, 10);
  EXPECT_EQ(column[0]->getParent(), page);
  EXPECT_NEAR(column[0]->getPositionX(), 200, 1e-3);
  // The page is 600 high, so 300 is its middle: the top sprite must reach as far above it as the
  // bottom sprite reaches below.
  EXPECT_NEAR(column[0]->topEdge() - 300, 300 - column[1]->bottomEdge(), 1e-3) << "centred";

  engine::ui::PageView* pages =
      create_page_view(engine::Size(1000, 1500), engine::Vec2(540, 900),
                       {page, engine::ui::Layout::create(engine::Size(400, 600))}, &out);
  EXPECT_EQ(pages->getPageCount(), 2);
  EXPECT_TRUE(pages->isIndicatorEnabled());
  EXPECT_EQ(pages->getIndicatorPositionAsAnchorPoint(), engine::Vec2(0.5f, 0.05f));
  EXPECT_EQ(out.size(), 2u);

  // A pulse is two steps of the given time, 2 x 0.25 = 0.5. The overload with a leading count
  // repeats it: 3 x 0.5 = 1.5.
  EXPECT_FLOAT_EQ(create_pulse_sequence(0.25f, 1.2f, 1)->getDuration(), 0.5f);
  EXPECT_FLOAT_EQ(create_pulse_sequence(3, 0.25f, 1.2f, 1)->getDuration(), 1.5f);
  EXPECT_EQ(fixed_str(3.14159f), "3.14");
}

}  // namespace

namespace {

TEST_F(KitScreenTest, InfoBarSwitchesMuteAndItsBackButtonGoesBack) {
  InfoBar* bar = layer->get_info_bar();
  ASSERT_NE(bar, nullptr);
  int backs = 0;
  ScreenHooks::go_back = [&] { ++backs; };
  // If the volume were zero to begin with, the zero after the tap would prove nothing.
  ASSERT_GT(AudioManager::get_music_volume(), 0);
  // The switches answer a touch a little above and below their picture.
  engine::Node* music_box = bar->get_music_switch()->get_box();
  // The picture ends at 0.5 of its height from the centre, so 0.6 lands outside it: on a 100 high
  // picture, 10 above the top edge.
  tap(centre_of(music_box) + engine::Vec2(0, music_box->height() * 0.6f));
  EXPECT_TRUE(PreferenceManager::get_instance()->get_preference<bool>("MusicMuted"));
  EXPECT_EQ(AudioManager::get_music_volume(), 0);
  tap(centre_of(bar->get_sound_switch()->get_box()));
  EXPECT_TRUE(PreferenceManager::get_instance()->get_preference<bool>("SoundMuted"));
  tap(centre_of(bar->get_back_button()));
  EXPECT_EQ(backs, 1);
  // A setting changed elsewhere shows on the next refresh.
  PreferenceManager::get_instance()->set_preference<bool>("MusicMuted", false);
  bar->refresh();
  EXPECT_FALSE(bar->get_music_switch()->is_selected());
}

}  // namespace
