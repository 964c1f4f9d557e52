/*
 * Drives the shared director by hand: time moves only through step, in fixed frames, and touches
 * go straight to the dispatcher between frames. A tap therefore takes no time, while a drag runs
 * one frame before each move.
 */
#include "support/headless_director.h"

#include "engine/core/node.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"

namespace test_support {

void step(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
}

// Adding a half before the cast rounds to the nearest frame: 0.33 s is 19.8 frames and gives 20.
int frames_in(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

void wait(float seconds) { step(frames_in(seconds)); }

void set_window(const engine::Size& size) { engine::Director::getInstance()->setWindowSize(size); }

void touch(engine::TouchPhase phase, const engine::Vec2& point) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, point);
}

void tap(const engine::Vec2& point) {
  touch(engine::TouchPhase::Began, point);
  touch(engine::TouchPhase::Ended, point);
}

// Needs at least one point, as the first is read unchecked. The last point gets both a move and
// the release, in the same frame.
void drag(std::initializer_list<engine::Vec2> points) {
  const engine::Vec2* p = points.begin();
  touch(engine::TouchPhase::Began, *p);
  for (++p; p != points.end(); ++p) {
    step(1);
    touch(engine::TouchPhase::Moved, *p);
  }
  touch(engine::TouchPhase::Ended, *(points.end() - 1));
}

void drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
  touch(engine::TouchPhase::Began, from);
  for (int i = 1; i <= steps; ++i) {
    step(1);
    // The cast keeps the fraction from being an integer division, which would hold the finger at
    // `from` until the last step.
    touch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
  }
  touch(engine::TouchPhase::Ended, to);
}

engine::Vec2 centre_of(const engine::Node* node) {
  const engine::Size& s = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
}

}  // namespace test_support
