#include "widget_fixture.h"

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

void WidgetFixture::SetUp() {
  Director* director = Director::getInstance();
  director->setWindowSize(engine::Size(432, 768));
  scene_ = engine::Scene::create();
  director->runWithScene(scene_);
  frames(1);
}

void WidgetFixture::TearDown() { Director::destroyInstance(); }

void WidgetFixture::frames(int n) {
  for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void WidgetFixture::touch(TouchPhase phase, const Vec2& point) {
  Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, point);
}

void WidgetFixture::tap(const Vec2& point) {
  touch(TouchPhase::Began, point);
  touch(TouchPhase::Ended, point);
}

void WidgetFixture::drag(std::initializer_list<Vec2> points) {
  const Vec2* p = points.begin();
  touch(TouchPhase::Began, *p);
  for (++p; p != points.end(); ++p) {
    frames(1);
    touch(TouchPhase::Moved, *p);
  }
  touch(TouchPhase::Ended, *(points.end() - 1));
}

void WidgetFixture::drag(const Vec2& from, const Vec2& to, int steps) {
  touch(TouchPhase::Began, from);
  for (int i = 1; i <= steps; ++i) {
    frames(1);
    touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
  }
  touch(TouchPhase::Ended, to);
}

Vec2 WidgetFixture::centreOf(const engine::Node* node) {
  const engine::Size& s = node->getContentSize();
  return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

void TouchLog::attach(engine::ui::Widget* widget) {
  widget->addTouchEventListener(
      [this](engine::Ref*, engine::ui::TouchEventType type) { phases.push_back(type); });
  widget->addClickEventListener([this](engine::Ref*) { ++clicks; });
}
