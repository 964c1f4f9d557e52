/*
 * Sets up a director with an empty running scene for each widget test and passes touches and
 * frames on to the shared test support.
 */
#include "widget_fixture.h"

#include "engine/director/director.h"
#include "support/headless_director.h"

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

void WidgetFixture::SetUp() {
  test_support::set_window(engine::Size(432, 768));
  scene_ = engine::Scene::create();
  Director::getInstance()->runWithScene(scene_);
  // One frame passes before the test body adds widgets or sends touches.
  frames(1);
}

// The director is a singleton, so it is destroyed to keep one test's scene out of the next.
void WidgetFixture::TearDown() { Director::destroyInstance(); }

void WidgetFixture::frames(int n) { test_support::step(n); }

void WidgetFixture::touch(TouchPhase phase, const Vec2& point) {
  test_support::touch(phase, point);
}

void WidgetFixture::tap(const Vec2& point) { test_support::tap(point); }

void WidgetFixture::drag(std::initializer_list<Vec2> points) { test_support::drag(points); }

void WidgetFixture::drag(const Vec2& from, const Vec2& to, int steps) {
  test_support::drag(from, to, steps);
}

Vec2 WidgetFixture::centreOf(const engine::Node* node) { return test_support::centre_of(node); }

// The listeners keep a pointer to this log, so it must not move or go away while the widget can
// still report touches.
void TouchLog::attach(engine::ui::Widget* widget) {
  widget->addTouchEventListener(
      [this](engine::Ref*, engine::ui::TouchEventType type) { phases.push_back(type); });
  widget->addClickEventListener([this](engine::Ref*) { ++clicks; });
}
