// Switches and their links, sliders bound to settings, the progress bar and the coin display.
#include <gtest/gtest.h>

#include "engine/core/label.h"
#include "engine/core/progress_timer.h"
#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/slider.h"
#include "kit_fixture.h"
#include "persistence/preference_manager.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/dynamic_currency_display.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/my_slider.h"
#include "ui_kit/progress_bar.h"

namespace {

using KitControlsTest = KitFixture;

PreferenceManager* prefs() { return PreferenceManager::get_instance(); }

// The switch keeps its state in `flag`, which the tests read back directly, so the variable has to
// outlive every use of the switch.
tumbrix::Checkbox* placed_switch(MyLayer* layer, bool* flag, const engine::Vec2& at) {
  tumbrix::Checkbox* box = tumbrix::Checkbox::create(flag, nullptr);
  box->scaleByHeight(100);
  box->setPosition(at);
  layer->addChild(box);
  return box;
}

TEST_F(KitControlsTest, LinkedSwitchesActAsRadioPairAndAsChain) {
  bool a = true, b = false;
  tumbrix::Checkbox* first = placed_switch(layer, &a, engine::Vec2(300, 900));
  tumbrix::Checkbox* second = placed_switch(layer, &b, engine::Vec2(700, 900));
  // The links are one-way, so a radio pair needs one in each direction. They fire on selection
  // only: checking either switch clears the other.
  first->set_uncheck_on_select(second);
  second->set_uncheck_on_select(first);
  EXPECT_TRUE(first->is_selected());
  frames(1);
  tap(centre_of(second->get_box()));
  EXPECT_TRUE(second->is_selected());
  EXPECT_FALSE(first->is_selected());
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  // Checking the one already checked changes nothing and wakes no link.
  second->set_enabled(true);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  first->set_enabled(true);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);

  // A chain: checking x checks y, which checks z; unchecking z unchecks y, which unchecks x.
  bool x = false, y = false, z = false;
  tumbrix::Checkbox* cx = placed_switch(layer, &x, engine::Vec2(200, 400));
  tumbrix::Checkbox* cy = placed_switch(layer, &y, engine::Vec2(500, 400));
  tumbrix::Checkbox* cz = placed_switch(layer, &z, engine::Vec2(800, 400));
  // Selection travels x to y to z, and deselection travels back z to y to x. Each direction has
  // its own links, so changing one end moves all three.
  cx->set_check_on_select(cy);
  cy->set_check_on_select(cz);
  cz->set_uncheck_on_unselect(cy);
  cy->set_uncheck_on_unselect(cx);
  int changes = 0;
  // The callback sits on the middle switch, which is never set directly, so it counts changes that
  // arrive through links: one when x is checked and one when z is unchecked.
  cy->set_function([&] { ++changes; });
  cx->set_enabled(true);
  EXPECT_TRUE(x && y && z);
  cz->set_enabled(false);
  EXPECT_FALSE(x || y || z);
  EXPECT_EQ(changes, 2);
}

TEST_F(KitControlsTest, PreferenceSwitchStoresAndRefreshes) {
  tumbrix::Checkbox* music =
      tumbrix::Checkbox::createWithPreferenceAndLabel("MusicMuted", "Music", nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->is_selected());
  music->set_enabled(true);
  EXPECT_TRUE(prefs()->get_preference<bool>("MusicMuted"));
  // This changes the setting behind the switch's back; the switch shows the new value once refresh
  // reads it again.
  prefs()->set_preference<bool>("MusicMuted", false);
  music->refresh();
  EXPECT_FALSE(music->is_selected());
  // Box above, label below, inside the control's height.
  music->scaleByHeight(200);
  music->setPosition(engine::Vec2(500, 500));
  EXPECT_GT(music->get_box()->getPositionY(), music->get_label()->getPositionY());
  // A height of 200 centred on 500 spans 400 to 600; the extra hundredth absorbs float rounding.
  EXPECT_LE(music->get_box()->topEdge(), 600.01f);
  EXPECT_GE(music->get_label()->bottomEdge(), 399.99f);
}

TEST_F(KitControlsTest, SliderStoresItsSettingOnlyWhenReleased) {
  // An int setting the preferences keep no range for, so the slider's own range is the only one.
  prefs()->set_preference<int>("FavoriteMode", 100);
  MySlider* slider =
      MySlider::createWithPreferenceAutomatic("Speed: ", "FavoriteMode", 25, 300, true);
  ASSERT_NE(slider, nullptr);
  // The percent here is the distance from the lower end in whole units, 100 - 25 = 75, not a share
  // of the 275-unit range.
  EXPECT_EQ(slider->get_percent(), 75);
  EXPECT_EQ(slider->get_value(), 100);
  slider->set_label_postfix("%");
  EXPECT_EQ(slider->get_label()->getString(), "Speed: 100%");
  slider->scaleByHeight(200);
  slider->setPosition(engine::Vec2(540, 900));
  layer->addChild(slider);
  int releases = 0;
  slider->set_function_on_release([&] { ++releases; });
  frames(1);

  // Each button touch moves the value by one, so three up and one down turn 100 into 102. The
  // buttons update the label but neither store the setting nor call the release function; letting
  // go of the bar does both.
  for (int i = 0; i < 3; ++i) tap(centre_of(slider->get_plus()));
  tap(centre_of(slider->get_minus()));
  EXPECT_EQ(slider->get_value(), 102);
  EXPECT_EQ(slider->get_label()->getString(), "Speed: 102%");
  EXPECT_EQ(prefs()->get_preference<int>("FavoriteMode"), 100) << "stored before release";
  EXPECT_EQ(releases, 0);

  // Touching the slider's bar and letting go stores what it shows.
  tap(centre_of(slider->get_slider()));
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(prefs()->get_preference<int>("FavoriteMode"), slider->get_value());
  // The middle of the range from 25 to 300 is about 162, far from 102, so this shows that the
  // touch moved the value and did not merely store the old one.
  EXPECT_NE(slider->get_value(), 102);

  // The ends clamp.
  int bound = 0;
  slider->set_value_pointer(&bound);
  // The whole range is 275 steps, so 400 touches run past the upper end wherever the bar touch
  // left the value.
  for (int i = 0; i < 400; ++i) tap(centre_of(slider->get_plus()));
  EXPECT_EQ(slider->get_value(), 300);
  EXPECT_EQ(bound, 300);
  // The label no longer carries the "%" it still showed after the first button touches.
  EXPECT_EQ(slider->get_label()->getString(), "Speed: 300");
}

TEST_F(KitControlsTest, ProgressBarSweepsOncePerFillThenTheRemainder) {
  ProgressBar* bar = ProgressBar::create(0.25f, "Level: ", ProgressBar::FULL_FILLS, 7);
  ASSERT_NE(bar, nullptr);
  bar->scaleByHeight(200);
  bar->setPosition(engine::Vec2(540, 900));
  layer->addChild(bar);
  EXPECT_EQ(bar->get_label()->getString(), "Level: 7");
  // Two full fills and then 0.4: the bar runs from 25 to 100, from 0 to 100, and from 0 to 40,
  // with about a second for each sweep. The label goes up as a sweep completes, so it reads 7 at
  // 0.5 s, 8 at 1.05 s and 9 at 2.05 s, and the last part sweep leaves it at 9.
  bar->fill_with_animation(0.4f, 2);
  seconds(0.5f);
  EXPECT_GT(bar->get_percentage(), 25);
  EXPECT_EQ(bar->get_label()->getString(), "Level: 7");
  seconds(0.55f);
  EXPECT_EQ(bar->get_label()->getString(), "Level: 8");
  EXPECT_LT(bar->get_percentage(), 25) << "the bar starts over after a full sweep";
  seconds(1);
  EXPECT_EQ(bar->get_label()->getString(), "Level: 9");
  seconds(1.1f);
  EXPECT_EQ(bar->get_full_fills(), 9);
  EXPECT_EQ(bar->get_label()->getString(), "Level: 9");
  EXPECT_NEAR(bar->get_percentage(), 40, 1e-3);

  // Without a label the bar and its background take the full height.
  ProgressBar* plain = ProgressBar::create(0.5f);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->get_label(), nullptr);
  plain->scaleByHeight(80);
  EXPECT_FLOAT_EQ(plain->get_background()->height(), 80);
  EXPECT_FLOAT_EQ(plain->get_bar()->height(), 80);

  ProgressBar* percent = ProgressBar::create(0.125f, "", ProgressBar::PERCENTAGE);
  // The number is printed with six decimals and no percent sign. 0.125 is exact in binary, so the
  // text has no rounding digits.
  EXPECT_EQ(percent->get_label()->getString(), "12.500000");
}

TEST_F(KitControlsTest, CoinDisplayShakesWhenShortAndCountsDown) {
  DynamicCurrencyDisplay* coins = DynamicCurrencyDisplay::create();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->get_currency(), 0);
  coins->add_currency(300);
  EXPECT_EQ(coins->get_label()->getString(), "300");
  coins->scaleByHeight(100);
  coins->setPosition(engine::Vec2(540, 900));
  layer->addChild(coins);
  // Lets the animation started by the first deposit finish, so the positions read next are resting
  // ones and can serve as the baseline for the shake.
  seconds(1);
  const float label_x = coins->get_label()->getPositionX();
  const float coin_x = coins->get_sprite()->getPositionX();
  EXPECT_LT(coin_x, label_x) << "the coin stands left of the number";

  // A withdrawal larger than the balance is refused whole: 300 stays 300 instead of dropping to 0,
  // and the shake is the only effect.
  coins->remove_currency(500);
  EXPECT_EQ(coins->get_currency(), 300);
  seconds(0.05f);
  EXPECT_NEAR(coins->get_label()->getPositionX(), label_x + 10, 0.5f) << "first move is right";
  seconds(0.05f);
  EXPECT_NEAR(coins->get_label()->getPositionX(), label_x, 0.5f);
  seconds(0.5f);
  // The comparison is now exact to float precision, where the ones during the shake allowed half a
  // unit, so any drift left behind by repeated shakes would show.
  EXPECT_FLOAT_EQ(coins->get_label()->getPositionX(), label_x) << "a shake ends where it began";
  EXPECT_FLOAT_EQ(coins->get_sprite()->getPositionX(), coin_x);

  coins->remove_currency(200);
  EXPECT_EQ(coins->get_currency(), 100);
  EXPECT_EQ(coins->get_label()->getString(), "100");
  seconds(0.5f);
  for (int i = 0; i < coins->get_label()->numLetters(); ++i) {
    EXPECT_EQ(coins->get_label()->letter(i)->getOpacity(), 255);
  }
  // A swell cut short by another change leaves no letter shrunk.
  coins->add_currency(5000);
  // Two frames are too few for the swell to finish, so the next deposit replaces the text in the
  // middle of it. The sum 100 + 5000 + 1 also covers the thousands separator.
  frames(2);
  coins->add_currency(1);
  seconds(1);
  EXPECT_EQ(coins->get_label()->getString(), "5,101");
  for (int i = 0; i < coins->get_label()->numLetters(); ++i) {
    EXPECT_FLOAT_EQ(coins->get_label()->letter(i)->getScale(), 1);
  }
  // Past the largest balance the display stops, as the store does, instead of going negative.
  coins->add_currency(2147483647);
  // 5,101 plus the largest 32-bit int does not fit in an int, so the limit has to be applied
  // without first forming that sum as an int.
  EXPECT_EQ(coins->get_currency(), 2147483647);
}

}  // namespace
