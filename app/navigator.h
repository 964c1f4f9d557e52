#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/event.h"

class PlayingField;
namespace engine {
class Node;
class Scene;
}  // namespace engine

// What a key of the keyboard or a button of a gamepad asks of the game.
enum class NavKey { Up, Down, Left, Right, Next, Previous, Enter, Space, Back, Start };

// The key's name in scripts ("up", "tab", "shift+tab", "enter", ...), and back.
std::optional<NavKey> navKeyFromName(const std::string& name);
std::string navKeyName(NavKey key);

// Plays the game without a pointer. On every screen a visible focus moves between the buttons,
// check boxes, sliders and page views (Tab in reading order, arrows to the nearest one that way);
// Enter or Space presses what has the focus, an arrow on a slider moves it by a tenth and on a
// page view turns the page. In a level the board is a stop of its own: the arrows move a cursor
// over the cells, Space or Enter picks the block under it and an arrow then swaps it with that
// neighbour, Enter on a special block taps it. Escape (B on a pad) is the back key, Start is back
// in a level. Everything ends as touches sent through the event dispatcher, the way a finger
// does it, so the screens' and the board's own rules apply unchanged.
class Navigator {
 public:
  Navigator();
  ~Navigator();
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  void press(NavKey key);
  // Once a frame, before the game's frame: sends the next touch of a gesture under way, carries
  // out a waiting key, and moves the focus marker to what has the focus.
  void update();
  // A gesture is being played out, or keys wait for it.
  bool busy() const { return !gesture_.empty() || !keys_.empty(); }
  // The pointer was used: the focus marker hides until the next key.
  void pointerUsed();

  // The state for a test's dump: what has the focus ("board", a button's text, "slider",
  // "check box", "page N of M" or "") and the board cursor.
  struct State {
    std::string focus;
    engine::Vec2 focusCentre;
    int row = 0;
    int column = 0;
    bool picked = false;
  };
  State state() const;

 private:
  struct Target;
  std::vector<Target> targets() const;
  void carryOut(NavKey key);
  void moveFocus(const std::vector<Target>& all, int current, NavKey key);
  void boardKey(NavKey key);
  const PlayingField* syncBoard();
  void tap(engine::Vec2 at);
  void drag(engine::Vec2 from, engine::Vec2 to);
  bool cellCentre(int row, int column, engine::Vec2& out) const;
  void showMarker();

  struct Touch {
    engine::TouchPhase phase;
    engine::Vec2 at;
  };
  std::deque<Touch> gesture_;
  std::deque<NavKey> keys_;
  const engine::Node* focused_ = nullptr;  // compared only, never followed: it may be gone
  bool onBoard_ = false;
  const void* boardLevel_ = nullptr;  // the level the cursor belongs to
  int row_ = 0;
  int column_ = 0;
  bool picked_ = false;
  bool shown_ = false;
  engine::Node* marker_ = nullptr;  // retained; moves to the running scene
};
