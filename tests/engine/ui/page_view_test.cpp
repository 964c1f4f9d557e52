/*
 * Checks how a page view turns its pages: by slow drags, quick flicks, calls from code, and
 * touches that begin on a button, slider or list inside it. The fixtures build a three-page view
 * at a fixed window position, and the tests feed in touches frame by frame, then run more frames
 * so the row can settle before its index and offset are read. The nested fixture adds an upright
 * list on the first page, to show which of the two scrollers takes a touch. Expected distances are
 * 10 units short of the finger's travel, because a drag must first pass the touch slop.
 */
#include "engine/ui/page_view.h"

#include <cmath>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/input/event.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/page_indicator.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "widget_fixture.h"

using engine::Color3B;
using engine::Size;
using engine::TouchPhase;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::PageIndicator;
using engine::ui::PageView;
using engine::ui::ScrollView;
using engine::ui::TouchEventType;

namespace {

class PageViewTest : public WidgetFixture {
 protected:
  // A 400 x 600 view at (16, 84): window x 16..416, y 84..684, with three pages.
  void SetUp() override {
    // The base set-up has to run first, since scene_, used below, comes from it.
    WidgetFixture::SetUp();
    view_ = PageView::create();
    view_->setContentSize(Size(400, 600));
    view_->setPosition(Vec2(16, 84));
    for (int i = 0; i < 3; ++i) {
      Layout* page = Layout::create(Size(400, 600));
      page->setBackgroundColor(engine::Color4B(40 * i, 80, 120, 255));
      pages_.push_back(page);
      view_->addPage(page);
    }
    view_->setIndicatorEnabled(true);
    // Counts every event whatever its type, so turns_ also shows up events that should not have
    // been sent.
    view_->addEventListener([this](engine::Ref*, PageView::EventType) { ++turns_; });
    scene_->addChild(view_);
  }
  // A slow sideways drag, held still before letting go, so only its distance counts.
  void slowDrag(float fromX, float dx) {
    touch(TouchPhase::Began, Vec2(fromX, 400));
    for (int i = 1; i <= 10; ++i) {
      frames(1);
      touch(TouchPhase::Moved, Vec2(fromX + dx * i / 10, 400));
    }
    // Twelve frames without movement let the finger's speed die away; without them the release
    // could count as a flick and turn the page on a short drag.
    frames(12);
    touch(TouchPhase::Ended, Vec2(fromX + dx, 400));
  }
  // The pages share one moving parent, so its x is the scroll position: 0 at page 0, -400 at page
  // 1, -800 at page 2.
  float offset() const { return pages_[0]->getParent()->getPositionX(); }

  PageView* view_ = nullptr;
  std::vector<Layout*> pages_;
  int turns_ = 0;
};

TEST_F(PageViewTest, PagesStandSideBySideInOrder) {
  ASSERT_EQ(view_->getPageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view_->getPage(i), pages_[i]);
    EXPECT_FLOAT_EQ(pages_[i]->getPositionX(), 400.f * i);
  }
  EXPECT_EQ(view_->getPage(3), nullptr);
  EXPECT_EQ(view_->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, SwipeTurnsByDistanceNotOnAShortDrag) {
  struct Case {
    const char* name;
    float dx;
    int page;
  };
  // The cases share one view, so each starts on the page where the one before it ended and their
  // order matters. Half a page is 200 units: 150 falls short, while 230 less the slop of 10 is 220
  // and turns. A drag of 700 leaves 690, or about 1.7 pages, which settles on page 2.
  for (const Case& c : {Case{"short drag", -150, 0}, Case{"past half", -230, 1},
                        Case{"back past half", 230, 0}, Case{"two pages in one", -700, 2}}) {
    SCOPED_TRACE(c.name);
    slowDrag(c.dx < 0 ? 400 : 30, c.dx);
    frames(30);
    EXPECT_EQ(view_->getCurrentPageIndex(), c.page);
    EXPECT_FLOAT_EQ(offset(), -400.f * c.page);
  }
  // Three turns: 0 to 1, 1 to 0, and 0 to 2, the last counting once though it crosses two pages.
  // The short drag sends nothing.
  EXPECT_EQ(turns_, 3);
}

TEST_F(PageViewTest, QuickFlickTurnsThoughShort) {
  // Far below the half page of 200, so the speed alone must turn the page.
  drag(Vec2(300, 400), Vec2(220, 400), 2);  // 80 units in two frames
  frames(30);
  EXPECT_EQ(view_->getCurrentPageIndex(), 1);
  EXPECT_EQ(turns_, 1);
  // The same distance slowly does not turn back.
  slowDrag(220, 80);
  frames(30);
  EXPECT_EQ(view_->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, BouncesBackAtTheFirstAndLastPage) {
  struct Case {
    const char* name;
    int page;
    float dx;
  };
  for (const Case& c : {Case{"first", 0, 200}, Case{"last", 2, -200}}) {
    SCOPED_TRACE(c.name);
    // The jump places the row at once and silently, so no frames are needed before the drag
    // begins.
    view_->setCurrentPageIndex(c.page);
    const int turnsBefore = turns_;
    touch(TouchPhase::Began, Vec2(216, 400));
    for (int i = 1; i <= 10; ++i) {
      frames(1);
      touch(TouchPhase::Moved, Vec2(216 + c.dx * i / 10, 400));
    }
    // Past the end the row follows at half the finger's speed.
    EXPECT_FLOAT_EQ(offset(), -400.f * c.page + (c.dx - std::copysign(10.f, c.dx)) * 0.5f);
    touch(TouchPhase::Ended, Vec2(216 + c.dx, 400));
    frames(30);
    EXPECT_EQ(view_->getCurrentPageIndex(), c.page);
    EXPECT_FLOAT_EQ(offset(), -400.f * c.page);
    EXPECT_EQ(turns_, turnsBefore);
  }
}

TEST_F(PageViewTest, TurningFromCodeJumpsOrSlides) {
  view_->setCurrentPageIndex(2);
  EXPECT_FLOAT_EQ(offset(), -800);
  EXPECT_EQ(turns_, 0) << "a jump is silent";
  // There is no page 7, and the view stays on the last one.
  view_->setCurrentPageIndex(7);
  EXPECT_EQ(view_->getCurrentPageIndex(), 2);
  view_->scrollToPage(0, 0.3f);
  // The event is sent when the slide starts, before any frame has run.
  EXPECT_EQ(turns_, 1);
  frames(9);
  EXPECT_GT(offset(), -800);
  EXPECT_LT(offset(), 0);
  frames(12);
  EXPECT_FLOAT_EQ(offset(), 0);
  view_->scrollToPage(-4);
  frames(30);
  EXPECT_EQ(view_->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, DotsFollowTheCurrentPage) {
  view_->setIndicatorPositionAsAnchorPoint(Vec2(0.5f, 0.05f));
  view_->setIndicatorSpaceBetweenIndexNodes(8);
  view_->setIndicatorIndexNodesSize(12);
  view_->setIndicatorIndexNodesColor(Color3B(85, 90, 170));
  view_->setIndicatorSelectedIndexColor(Color3B::WHITE);
  PageIndicator* dots = view_->getIndicator();
  ASSERT_NE(dots, nullptr);
  // The anchor is a fraction of the view's size: 0.5 * 400 = 200 and 0.05 * 600 = 30.
  EXPECT_EQ(dots->getPosition(), Vec2(200, 30));
  EXPECT_EQ(dots->getContentSize(), Size(3 * 12 + 2 * 8, 12));
  ASSERT_EQ(dots->getDots().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* dot = dots->getDots()[i];
    // Dots are placed by their centres: half a dot (6), then a step of 12 + 8 = 20, giving 6, 26
    // and 46.
    EXPECT_FLOAT_EQ(dot->getPositionX(), 6 + 20.f * i);
    EXPECT_FLOAT_EQ(dot->width(), 12);
    EXPECT_EQ(dot->getColor(), Color3B(85, 90, 170));
  }
  const auto selectedX = [&] { return dots->getSelectedDot()->getPositionX(); };
  EXPECT_FLOAT_EQ(selectedX(), 6);
  EXPECT_EQ(dots->getSelectedDot()->getColor(), Color3B::WHITE);
  // No frames run after the release, so the selected dot must move as soon as the turn is decided,
  // not when the slide ends.
  slowDrag(400, -300);
  EXPECT_EQ(dots->getSelectedIndex(), 1);
  EXPECT_FLOAT_EQ(selectedX(), 26);
  // The plain dot under the selected one is hidden, and the one left behind shows again.
  EXPECT_FALSE(dots->getDots()[1]->isVisible());
  EXPECT_TRUE(dots->getDots()[0]->isVisible());

  view_->addPage(Layout::create(Size(400, 600)));
  EXPECT_EQ(dots->getDots().size(), 4u);
  // The indicator is given up here, so dots must not be used after this call.
  view_->setIndicatorEnabled(false);
  EXPECT_EQ(view_->getIndicator(), nullptr);
}

TEST_F(PageViewTest, SwipeStartingOnAButtonTurnsAndCancelsThePress) {
  Button* button = Button::create(pictures_.rect("card", 200, 80, 0xd0a040));
  button->setPosition(Vec2(200, 300));  // window (216, 384)
  pages_[0]->addChild(button);
  TouchLog log;
  log.attach(button);
  tap(Vec2(216, 384));
  EXPECT_EQ(log.clicks, 1);
  // The button covers window x 116..316 and y 344..424, so a touch at (300, 400) lands on it. The
  // drag then moves the row 250 units, past half a page.
  slowDrag(300, -260);  // begins on the button
  frames(30);
  EXPECT_EQ(log.clicks, 1);
  EXPECT_EQ(log.phases.back(), TouchEventType::Canceled);
  EXPECT_EQ(view_->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, SidewaysSlideOnASliderMovesTheSliderNotThePages) {
  // A volume slider on a settings page: bar x 116..316 at window y 384.
  engine::ui::Slider* slider = engine::ui::Slider::create(
      pictures_.rect("bar", 200, 10, 0x404040), pictures_.rect("progress", 200, 10, 0x40c040),
      pictures_.rect("ball", 20, 20, 0xf0f0f0));
  slider->setPosition(Vec2(200, 300));
  pages_[0]->addChild(slider);
  touch(TouchPhase::Began, Vec2(296, 384));
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    touch(TouchPhase::Moved, Vec2(296 - 16 * i, 384));
  }
  touch(TouchPhase::Ended, Vec2(136, 384));
  frames(30);
  // The finger ends at x 136, which is 20 units along a bar of 200, so 10 percent.
  EXPECT_EQ(slider->getPercent(), 10);
  EXPECT_EQ(view_->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(offset(), 0);
  // Beside the slider the same swipe turns the page.
  slowDrag(380, -260);
  frames(30);
  EXPECT_EQ(view_->getCurrentPageIndex(), 1);
}

class NestedScrollViewTest : public PageViewTest {
 protected:
  // Page 0 holds a 300 x 400 list window at page (50, 100) (window x 66..366, y 184..584)
  // over a 1000-high list with a button at the top (window y 534).
  void SetUp() override {
    PageViewTest::SetUp();
    list_ = ScrollView::create();
    list_->setContentSize(Size(300, 400));
    list_->setInnerContainerSize(Size(300, 1000));
    list_->setPosition(Vec2(50, 100));
    pages_[0]->addChild(list_);
    button_ = Button::create(pictures_.rect("row", 200, 60, 0x40a0d0));
    // The list shows the top 400 of its 1000 units, so y 950 in the container is 350 in the list
    // and 184 + 350 = 534 in the window.
    button_->setPosition(Vec2(150, 950));
    list_->getInnerContainer()->addChild(button_);
    log_.attach(button_);
  }
  ScrollView* list_ = nullptr;
  Button* button_ = nullptr;
  TouchLog log_;
};

TEST_F(NestedScrollViewTest, UprightDragOnItsButtonScrollsTheListNotThePages) {
  touch(TouchPhase::Began, Vec2(216, 534));
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    // Mostly up, drifting a little sideways.
    touch(TouchPhase::Moved, Vec2(216 - 3 * i, 534 + 15 * i));
  }
  frames(12);
  touch(TouchPhase::Ended, Vec2(186, 684));
  frames(30);
  // The list can scroll 1000 - 400 = 600 units, so the drag of 150 is not cut short by its end.
  EXPECT_FLOAT_EQ(list_->getScrolledDistance(), 150 - ScrollView::kTouchSlop);
  EXPECT_EQ(view_->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(offset(), 0);
  EXPECT_EQ(log_.clicks, 0);
  EXPECT_EQ(log_.phases.back(), TouchEventType::Canceled);
}

TEST_F(NestedScrollViewTest, SidewaysSwipeOverTheListTurnsThePage) {
  list_->jumpToPercentVertical(0);
  touch(TouchPhase::Began, Vec2(300, 534));
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    // The first step goes 26 sideways and 2 up, so the sideways movement passes the slop first.
    // The total rise of 20 would be enough to scroll the list, yet it must not once the pages have
    // the touch.
    touch(TouchPhase::Moved, Vec2(300 - 26 * i, 534 + 2 * i));
  }
  // Checked with the finger still down: the press has to be dropped during the swipe, not at the
  // release.
  EXPECT_FALSE(list_->isDragging());
  EXPECT_FALSE(button_->isHighlighted());
  touch(TouchPhase::Ended, Vec2(40, 554));
  frames(30);
  EXPECT_EQ(view_->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(list_->getScrolledDistance(), 0);
  EXPECT_EQ(log_.clicks, 0);
  EXPECT_EQ(log_.phases.back(), TouchEventType::Canceled);
}

TEST_F(NestedScrollViewTest, ListScrollsUpAndTapStillReachesItsButton) {
  touch(TouchPhase::Began, Vec2(216, 300));
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    touch(TouchPhase::Moved, Vec2(216, 300 + 20 * i));
  }
  frames(12);
  touch(TouchPhase::Ended, Vec2(216, 500));
  EXPECT_FLOAT_EQ(list_->getScrolledDistance(), 190);
  EXPECT_FLOAT_EQ(offset(), 0);
  // The button moved up with the list, out of the window; scrolled back it answers again.
  tap(Vec2(216, 534));
  EXPECT_EQ(log_.clicks, 0);
  list_->jumpToTop();
  tap(Vec2(216, 534));
  EXPECT_EQ(log_.clicks, 1);
}

// Once the list scrolls it keeps the touch: a finger that then swerves sideways does not turn
// the page under it.
TEST_F(NestedScrollViewTest, ListThatStartedScrollingKeepsTheTouchWhenItTurnsSideways) {
  touch(TouchPhase::Began, Vec2(216, 300));
  for (int i = 1; i <= 4; ++i) {
    frames(1);
    // The first step of 15 already passes the slop, so the list owns the touch before the sideways
    // part begins.
    touch(TouchPhase::Moved, Vec2(216, 300 + 15 * i));
  }
  ASSERT_TRUE(list_->isDragging());
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    // The finger goes 250 units sideways, enough to turn a page had the page view taken the touch.
    touch(TouchPhase::Moved, Vec2(216 - 25 * i, 360));
  }
  touch(TouchPhase::Ended, Vec2(-34, 360));
  frames(30);
  EXPECT_EQ(view_->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(offset(), 0);
  EXPECT_FLOAT_EQ(list_->getScrolledDistance(), 60 - ScrollView::kTouchSlop);
}

TEST_F(PageViewTest, ListOverThePagesPassingTouchesThroughStillLetsThemSwipe) {
  // Not a child of the page view: a list drawn over it that does not swallow.
  ScrollView* list = ScrollView::create();
  list->setContentSize(Size(300, 400));
  list->setInnerContainerSize(Size(300, 1000));
  list->setPosition(Vec2(66, 184));
  list->setSwallowTouches(false);
  // Added after the page view, so it lies on top and is offered the touch first.
  scene_->addChild(list);
  // Starts inside the list's window, x 66..366 and y 184..584, and moves the pages by 240 units,
  // past half a page.
  slowDrag(350, -250);
  frames(30);
  EXPECT_EQ(view_->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(list->getScrolledDistance(), 0);
}

}  // namespace
