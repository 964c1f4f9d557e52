/*
 * Drives a scroll view with scripted touches and frames, then checks where its content comes to
 * rest. A 300-high view over a 900-high list leaves 600 to scroll: the scrolled distance is 0 at
 * the top and 600 at the bottom, and leaves that range only while bouncing. Touches use window
 * coordinates and list items use container coordinates; with the list at its top, container y
 * shows at window y - 400. Motion needs frames to play out, so tests run some between the last
 * touch and the final checks.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <vector>

#include "engine/core/layer_color.h"
#include "engine/input/event.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "widget_fixture.h"

using engine::Size;
using engine::TouchPhase;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ScrollView;
using engine::ui::TouchEventType;

namespace {

class ScrollViewTest : public WidgetFixture {
 protected:
  // A 200 x 300 view at (100, 200) (window x 100..300, y 200..500) over a 900-high list, with
  // its top in view: container y 600 shows at the view's bottom edge, 900 at its top.
  void SetUp() override {
    // The base call comes first because it creates the scene that the view is added to.
    WidgetFixture::SetUp();
    view_ = ScrollView::create();
    view_->setContentSize(Size(200, 300));
    view_->setInnerContainerSize(Size(200, 900));
    view_->setPosition(Vec2(100, 200));
    scene_->addChild(view_);
  }
  // A 100 x 40 button centred at container point (100, y).
  Button* addButton(float y) {
    // With the list at its top, a button at y 750 shows at window y 200 - 600 + 750 = 350. The
    // shared picture name means every button reuses one file.
    Button* b = Button::create(pictures_.rect("row", 100, 40, 0x5080d0));
    b->setPosition(Vec2(100, y));
    view_->getInnerContainer()->addChild(b);
    return b;
  }
  // Moves the finger in 10-unit steps one frame apart, without letting go.
  void hold(const Vec2& from, float dy, int steps) {
    // No frame runs after the last move and no Ended is sent: the caller chooses whether the
    // finger rests first, and must release it.
    touch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
      frames(1);
      // Each point is measured from the start, so rounding does not build up over the steps.
      touch(TouchPhase::Moved, from + Vec2(0, dy * i / steps));
    }
  }
  ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, ContentFollowsTheFingerPastTheSlop) {
  hold(Vec2(200, 300), 100, 10);
  EXPECT_TRUE(view_->isDragging());
  // The slop uses up the first 10 of the finger's 100 units, which leaves 90 and puts the
  // container at y -510.
  EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 100 - ScrollView::kTouchSlop);
  EXPECT_FLOAT_EQ(view_->getInnerContainer()->getPositionY(), -600 + 90);
  // Held still, then released: no glide.
  frames(12);
  touch(TouchPhase::Ended, Vec2(200, 400));
  frames(30);
  EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 90);
  EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, FlickGlidesOnAndStopsWithinTheList) {
  drag(Vec2(200, 250), Vec2(200, 450), 4);  // 200 units in 4 frames: a fast flick
  // Read after the finger is up, so what the next 20 frames add comes from the glide.
  const float atRelease = view_->getScrolledDistance();
  frames(20);
  EXPECT_GT(view_->getScrolledDistance(), atRelease);
  frames(300);
  EXPECT_FALSE(view_->isScrolling());
  EXPECT_GE(view_->getScrolledDistance(), 0);
  EXPECT_LE(view_->getScrolledDistance(), view_->getScrollableDistance());
}

TEST_F(ScrollViewTest, FlickIntoAnEndOvershootsThenSettlesOnIt) {
  for (const bool bounce : {true, false}) {
    SCOPED_TRACE(bounce ? "bounce" : "no bounce");
    view_->setBounceEnabled(bounce);
    // 90 % of 600 is 540. The jump also gives the second pass the same start, as the first one
    // ends at 600.
    view_->jumpToPercentVertical(90);  // 60 short of the bottom
    drag(Vec2(200, 250), Vec2(200, 450), 4);
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
      // The overshoot is gone by the end, so the furthest point has to be gathered frame by frame.
      frames(1);
      furthest = std::max(furthest, view_->getScrolledDistance());
    }
    // One check serves both passes: with bounce the list must pass 600, without it it must not.
    EXPECT_EQ(furthest > 600, bounce);
    EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 600);
    EXPECT_FALSE(view_->isScrolling());
  }
}

TEST_F(ScrollViewTest, PulledPastAnEndItStretchesThenSpringsBack) {
  struct Case {
    const char* name;
    float percent;  // where the list starts
    float dy;       // finger movement: down pulls past the top, up past the bottom
  };
  for (const Case& c : {Case{"top", 0, -100}, Case{"bottom", 100, 100}}) {
    SCOPED_TRACE(c.name);
    view_->jumpToPercentVertical(c.percent);
    const float rest = view_->getScrolledDistance();
    // Less the slop of 10, the finger pulls 90 past the end and the content moves 45: from 0 to
    // -45 at the top, from 600 to 645 at the bottom.
    hold(Vec2(200, 350), c.dy, 10);
    // Past the end the content moves at half the finger's speed.
    EXPECT_FLOAT_EQ(view_->getScrolledDistance() - rest, (c.dy - std::copysign(10.f, c.dy)) * 0.5f);
    touch(TouchPhase::Ended, Vec2(200, 350 + c.dy));
    frames(30);
    EXPECT_FLOAT_EQ(view_->getScrolledDistance(), rest);
    EXPECT_FALSE(view_->isScrolling());
  }
}

TEST_F(ScrollViewTest, WithoutBounceItStopsAtTheEnd) {
  view_->setBounceEnabled(false);
  hold(Vec2(200, 350), -100, 10);
  EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 0);
  // Lifting the finger before the jump makes the second half a new touch, pulling past the bottom
  // instead of the top.
  touch(TouchPhase::Ended, Vec2(200, 250));
  view_->jumpToBottom();
  drag(Vec2(200, 250), Vec2(200, 450), 4);
  frames(60);
  EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 600);
}

TEST_F(ScrollViewTest, TapReachesAButtonInTheList) {
  Button* button = addButton(750);  // window y 350
  TouchLog log;
  log.attach(button);
  tap(Vec2(200, 350));
  EXPECT_EQ(log.clicks, 1);
  EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 0);
  // A small wobble under the slop is still a tap.
  drag({Vec2(200, 350), Vec2(204, 356), Vec2(201, 352)});
  // The wobble strays at most 4 across and 6 up, about 7.2 in a straight line, which is under the
  // slop of 10.
  EXPECT_EQ(log.clicks, 2);
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsAndCancelsThePress) {
  Button* button = addButton(750);
  TouchLog log;
  log.attach(button);
  hold(Vec2(200, 350), 100, 10);
  // Checked with the finger still down: the press must end when the drag takes over, not at the
  // release.
  EXPECT_FALSE(button->isHighlighted());
  touch(TouchPhase::Ended, Vec2(200, 450));
  EXPECT_EQ(log.clicks, 0);
  // Stops the test here on an empty log, since front() and back() need at least one entry.
  ASSERT_FALSE(log.phases.empty());
  EXPECT_EQ(log.phases.front(), TouchEventType::Began);
  EXPECT_EQ(log.phases.back(), TouchEventType::Canceled);
  // Neither the later moves of the same drag nor the release may add a second cancel.
  EXPECT_EQ(std::count(log.phases.begin(), log.phases.end(), TouchEventType::Canceled), 1);
  EXPECT_GT(view_->getScrolledDistance(), 80);
}

TEST_F(ScrollViewTest, ButtonOutsideTheWindowCannotBePressedUntilScrolledIn) {
  Button* button = addButton(580);  // window y 180, below the view's bottom edge (200)
  TouchLog log;
  log.attach(button);
  // This point lies on the button but 20 units below the view.
  tap(Vec2(200, 180));
  EXPECT_EQ(log.clicks, 0);
  // 16.67 % of 600 is 100, which lifts the container from -600 to -500 and the button from 180 to
  // 280.
  view_->jumpToPercentVertical(100.f * 100 / 600);  // 100 up: the button shows at window y 280
  tap(Vec2(200, 280));
  EXPECT_EQ(log.clicks, 1);
}

TEST_F(ScrollViewTest, WithSwallowingOffTouchesReachWhatLiesBehind) {
  for (const bool swallow : {true, false}) {
    SCOPED_TRACE(swallow ? "swallowing" : "passing through");
    Button* behind = Button::create(pictures_.rect("behind", 300, 300, 0x808080));
    behind->setPosition(Vec2(200, 350));
    // The button spans x 50..350 and y 200..500, so it covers the view's whole area, and order -1
    // puts it underneath.
    scene_->addChild(behind, -1);
    view_->setSwallowTouches(swallow);
    TouchLog log;
    log.attach(behind);
    tap(Vec2(200, 350));
    EXPECT_EQ(log.clicks, swallow ? 0 : 1);
    // Removed so that the next pass has a single button behind the view, and while the log its
    // listeners point to still exists.
    behind->removeFromParent();
  }
}

TEST_F(ScrollViewTest, ContainerIsNeverSmallerThanTheView) {
  view_->setInnerContainerSize(Size(50, 100));
  EXPECT_EQ(view_->getInnerContainerSize(), Size(200, 300));
  // A container as high as the view leaves 300 - 300 = 0 to scroll, so the drag must have no
  // lasting effect.
  drag(Vec2(200, 300), Vec2(200, 400), 10);
  frames(60);
  EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 0);
  // Growing the list keeps its top in place.
  view_->jumpToTop();
  view_->setInnerContainerSize(Size(200, 1200));
  EXPECT_FLOAT_EQ(view_->getScrolledDistance(), 0);
  EXPECT_FLOAT_EQ(view_->getInnerContainer()->getPositionY(), 300 - 1200);
}

TEST_F(ScrollViewTest, ScrollToPercentMovesOverTimeAndTellsTheEnds) {
  std::vector<ScrollView::EventType> events;
  view_->addEventListener([&](engine::Ref*, ScrollView::EventType t) { events.push_back(t); });
  view_->scrollToBottom(0.5f);
  // The scroll takes 30 frames: after 10 it is under way, and the 30 that follow carry it past its
  // end.
  frames(10);
  EXPECT_GT(view_->getScrolledDistance(), 0);
  EXPECT_LT(view_->getScrolledDistance(), 600);
  frames(30);
  EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 100);
  EXPECT_EQ(std::count(events.begin(), events.end(), ScrollView::EventType::ScrolledToBottom), 1);
  EXPECT_EQ(events.front(), ScrollView::EventType::Scrolling);
}

TEST_F(ScrollViewTest, ScrollBarShowsWhileScrollingThenFades) {
  engine::LayerColor* bar = view_->getScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getOpacity(), 0);
  // The bar takes the visible share of a track 4 shorter than the view: 296 * 300 / 900, about
  // 98.7.
  EXPECT_FLOAT_EQ(bar->getContentSize().height, (300 - 4) * 300.f / 900);
  view_->scrollToBottom(0.2f);
  // Five frames fall inside the 12 that the scroll lasts, so the bar is seen while the list moves.
  frames(5);
  EXPECT_GT(bar->getOpacity(), 0);
  frames(120);
  EXPECT_EQ(bar->getOpacity(), 0);
  EXPECT_NEAR(bar->getPositionY(), 2, 1e-3);  // at the bottom of the track
  // Done last, because the bar pointer taken above is not to be used once the view has given up
  // its bar.
  view_->setScrollBarEnabled(false);
  EXPECT_EQ(view_->getScrollBar(), nullptr);
}

}  // namespace
