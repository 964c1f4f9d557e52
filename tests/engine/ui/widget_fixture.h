#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/event.h"
#include "engine/ui/widget.h"
#include "test_pictures.h"

// A running scene on a headless director, and touches delivered through the engine's dispatcher
// exactly as the desktop program delivers mouse presses.
class WidgetFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Advances n frames of 1/60 s.
  void frames(int n = 1);
  void touch(engine::TouchPhase phase, const engine::Vec2& point);
  // Down and up at one point, in one frame.
  void tap(const engine::Vec2& point);
  // Down at the first point, through the others one frame apart, up at the last.
  void drag(std::initializer_list<engine::Vec2> points);
  // Down at `from`, `steps` even moves one frame apart, up at `to`.
  void drag(const engine::Vec2& from, const engine::Vec2& to, int steps);

  // The centre of a node in window coordinates.
  static engine::Vec2 centreOf(const engine::Node* node);

  engine::Scene* scene_ = nullptr;
  TestPictures pictures_;
};

// What a widget told its touch listeners, in order, and how many presses counted.
struct TouchLog {
  std::vector<engine::ui::TouchEventType> phases;
  int clicks = 0;
  void attach(engine::ui::Widget* widget);
};
