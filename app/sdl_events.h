#pragma once

#include <optional>
#include <vector>

#include "navigator.h"
#include "touch_mapper.h"

union SDL_Event;

// What one desktop event means to the game. SDL stays inside app/: the game only ever sees
// touches, the back key and the application's life-cycle callbacks.
struct AppEvent {
  enum class Kind {
    Touch,
    Back,
    Background,
    Foreground,
    Quit,
    Resized,
    ToggleFullscreen,
    Key,        // a key or pad button that moves the focus or presses
    PadAdded,   // device: the joystick index to open
    PadRemoved  // device: the instance id of the pad that went
  };
  Kind kind = Kind::Touch;
  TouchSample touch;
  int width = 0;  // Resized: the new window size
  int height = 0;
  NavKey key = NavKey::Enter;
  int device = 0;
};

// Keeps the background state so that focus loss and minimising together send one background
// callback, and coming back sends one foreground callback.
class SdlEventTranslator {
 public:
  explicit SdlEventTranslator(TouchMapper& touches) : touches_(touches) {}
  std::vector<AppEvent> translate(const SDL_Event& event);
  bool inBackground() const { return background_; }

 private:
  void touch(std::vector<AppEvent>& out, std::optional<TouchSample> sample);
  void key(std::vector<AppEvent>& out, NavKey key);
  void stick(std::vector<AppEvent>& out, int axis, int value);

  TouchMapper& touches_;
  bool background_ = false;
  // The left stick counts as a D-pad: a push past the threshold is one press, until it returns.
  int stickX_ = 0;  // -1, 0 or 1
  int stickY_ = 0;
};
