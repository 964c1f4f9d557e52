#include "engine/ui/slider.h"

#include <algorithm>
#include <vector>

#include "engine/core/progress_timer.h"
#include "engine/input/event.h"
#include "widget_fixture.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::ui::Slider;
using engine::ui::TouchEventType;

namespace {

using Events = std::vector<Slider::EventType>;
constexpr auto kChanged = Slider::EventType::PercentChanged;
constexpr auto kDown = Slider::EventType::SlideBallDown;
constexpr auto kUp = Slider::EventType::SlideBallUp;

class SliderTest : public WidgetFixture {
 protected:
  // A 200 x 10 bar centred at (216, 300): x 116..316, y 295..305; the ball is 20 x 20.
  Slider* addSlider(int maxPercent) {
    Slider* s = Slider::create(pictures_.rect("bar", 200, 10, 0x404040),
                               pictures_.rect("progress", 200, 10, 0x40c040),
                               pictures_.rect("ball", 20, 20, 0xf0f0f0));
    s->setMaxPercent(maxPercent);
    s->setPosition(Vec2(216, 300));
    scene_->addChild(s);
    s->addEventListener([this](engine::Ref*, Slider::EventType type) { events_.push_back(type); });
    return s;
  }
  static float ballX(Slider* s) { return s->getSlidBallRenderer()->getPositionX(); }
  Events events_;
};

TEST_F(SliderTest, RangeOffsetByAMinimumReportsAndShowsThePercent) {
  // The game's slider from 25 to 300 set to 100: percent range 0..275 at 75.
  Slider* s = addSlider(300 - 25);
  s->setPercent(100 - 25);
  EXPECT_EQ(s->getPercent(), 75);
  EXPECT_FLOAT_EQ(ballX(s), 200.f * 75 / 275);
  EXPECT_FLOAT_EQ(s->getProgressBarRenderer()->getPercentage(), 100.f * 75 / 275);
  EXPECT_TRUE(events_.empty()) << "setting from code is silent";

  // Then a drag to the bar's middle: the ball follows, the percent is whole.
  drag(Vec2(116 + 200.f * 75 / 275, 300), Vec2(216, 300), 4);
  EXPECT_EQ(s->getPercent(), 138);  // 137.5 rounds up
  EXPECT_FLOAT_EQ(ballX(s), 200.f * 138 / 275);
  EXPECT_EQ(events_.front(), kDown);
  EXPECT_EQ(events_.back(), kUp);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), kUp), 1);
  EXPECT_GE(std::count(events_.begin(), events_.end(), kChanged), 4);
}

TEST_F(SliderTest, TouchPositionMapsToClampedPercent) {
  struct Case {
    float x;
    int percent;
  };
  for (const Case& c : {Case{116, 0}, Case{50, 0}, Case{166, 25}, Case{216, 50}, Case{316, 100},
                        Case{420, 100}, Case{117, 1}}) {
    Slider* s = addSlider(100);
    s->setPercent(60);
    // Press on the bar, then slide to the probe (it may lie past an end).
    drag({Vec2(276, 300), Vec2(c.x, 300)});
    EXPECT_EQ(s->getPercent(), c.percent) << "x = " << c.x;
    s->removeFromParent();
  }
}

TEST_F(SliderTest, TapOnTheBarJumpsTheBallAndReleaseIsTold) {
  Slider* s = addSlider(100);
  std::vector<TouchEventType> phases;
  s->addTouchEventListener([&](engine::Ref*, TouchEventType t) { phases.push_back(t); });
  tap(Vec2(166, 300));
  EXPECT_EQ(s->getPercent(), 25);
  EXPECT_EQ(events_, (Events{kDown, kChanged, kUp}));
  EXPECT_EQ(phases, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));

  // Released far off the bar, the slide still ends with a release, not a cancel.
  events_.clear();
  phases.clear();
  drag({Vec2(166, 300), Vec2(200, 500)});
  EXPECT_EQ(phases.back(), TouchEventType::Ended);
  EXPECT_EQ(events_.back(), kUp);
}

TEST_F(SliderTest, TheBallStandingOutOfTheBarCanBeGrabbed) {
  Slider* s = addSlider(100);
  s->setPercent(50);
  // 3 units above the bar's top edge (305), inside the ball (290..310).
  EXPECT_TRUE(s->hitTest(Vec2(216, 308)));
  EXPECT_FALSE(s->hitTest(Vec2(166, 308)));
  tap(Vec2(216, 308));
  EXPECT_EQ(events_, (Events{kDown, kUp})) << "no change: the ball was already there";
}

TEST_F(SliderTest, PercentIsKeptWithinTheRange) {
  Slider* s = addSlider(50);
  s->setPercent(80);
  EXPECT_EQ(s->getPercent(), 50);
  s->setPercent(-3);
  EXPECT_EQ(s->getPercent(), 0);
  s->setPercent(40);
  s->setMaxPercent(30);
  EXPECT_EQ(s->getPercent(), 30);
  EXPECT_FLOAT_EQ(ballX(s), 200);
  s->setMaxPercent(0);
  EXPECT_EQ(s->getPercent(), 0);
  tap(Vec2(300, 300));
  EXPECT_EQ(s->getPercent(), 0);
}

TEST_F(SliderTest, DisabledSliderDoesNotMove) {
  Slider* s = addSlider(100);
  s->setEnabled(false);
  tap(Vec2(300, 300));
  EXPECT_EQ(s->getPercent(), 0);
  EXPECT_TRUE(events_.empty());
  // Without disabled pictures of its own, every part is shown greyed, and back again.
  const engine::Color3B grey{140, 140, 140};
  engine::Node* ball = s->getSlidBallRenderer()->getChildren().at(0);
  EXPECT_EQ(s->getBarRenderer()->getColor(), grey);
  EXPECT_EQ(s->getProgressBarRenderer()->getColor(), grey);
  EXPECT_EQ(ball->getColor(), grey);
  EXPECT_TRUE(ball->isVisible());
  s->setEnabled(true);
  EXPECT_EQ(s->getBarRenderer()->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(s->getProgressBarRenderer()->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(ball->getColor(), engine::Color3B::WHITE);
}

}  // namespace
