#pragma once

#include <optional>
#include <vector>

#include "touch_mapper.h"

union SDL_Event;

// What one desktop event means to the game. SDL stays inside app/: the game only ever sees
// touches, the back key and the application's life-cycle callbacks.
struct AppEvent {
  enum class Kind { Touch, Back, Background, Foreground, Quit, Resized, ToggleFullscreen };
  Kind kind = Kind::Touch;
  TouchSample touch;
  int width = 0;  // Resized: the new window size
  int height = 0;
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

  TouchMapper& touches_;
  bool background_ = false;
};
