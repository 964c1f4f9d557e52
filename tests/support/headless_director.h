#pragma once

#include <initializer_list>

#include "engine/core/math.h"
#include "engine/input/event.h"

namespace engine {
class Node;
}

// The engine's director without a window, stepped by hand the way the desktop program steps it.
namespace test_support {

constexpr float kFrame = 1.0f / 60.0f;

// Advances `frames` frames of 1/60 s.
void step(int frames = 1);
// Advances the whole frames nearest to `seconds`.
void wait(float seconds);
// The frames nearest to `seconds`.
int frames_in(float seconds);

// The window the director lays scenes out in (the phone's 432 x 768 unless a test says otherwise).
void set_window(const engine::Size& size = engine::Size(432, 768));

// Touches delivered through the engine's dispatcher, exactly as the desktop program delivers mouse
// presses.
void touch(engine::TouchPhase phase, const engine::Vec2& point);
// Down and up at one point, in one frame.
void tap(const engine::Vec2& point);
// Down at the first point, through the others one frame apart, up at the last.
void drag(std::initializer_list<engine::Vec2> points);
// Down at `from`, `steps` even moves one frame apart, up at `to`.
void drag(const engine::Vec2& from, const engine::Vec2& to, int steps);

// The centre of a node's box in window coordinates.
engine::Vec2 centre_of(const engine::Node* node);

}  // namespace test_support
