#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/input/event.h"

// Every input the program gives the game passes here (the pointer, the scripts, the keyboard's
// gestures, the back key), so a recording sees all of it in the order the game got it.
namespace game_input {

enum class Kind { Touch, Back, Background, Foreground };
struct Input {
  Kind kind = Kind::Touch;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  engine::Vec2 at;  // design units, y up
};

void touch(engine::TouchPhase phase, const engine::Vec2& at);
void back();
// The life-cycle callbacks are sent by the program itself; it reports them here for a recording.
void note(const Input& input);

// Sees each input just before the game gets it; an empty function stops watching.
void watch(std::function<void(const Input&)> watcher);

}  // namespace game_input
