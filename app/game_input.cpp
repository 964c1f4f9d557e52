/*
 * Passes touches and the back key to the director's event dispatcher, telling the one watcher, if
 * set, beforehand. A call to note alone dispatches nothing.
 */
#include "game_input.h"

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"

namespace game_input {
namespace {

// The static is built on first use, so watch has no start-up order to respect.
std::function<void(const Input&)>& watcher() {
  static std::function<void(const Input&)> current;
  return current;
}

}  // namespace

void note(const Input& input) {
  if (watcher()) watcher()(input);
}

void touch(engine::TouchPhase phase, const engine::Vec2& at) {
  note({Kind::Touch, phase, at});
  engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, at);
}

void back() {
  note({Kind::Back, engine::TouchPhase::Began, {}});
  engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
}

void watch(std::function<void(const Input&)> w) { watcher() = std::move(w); }

}  // namespace game_input
