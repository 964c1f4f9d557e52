#pragma once

#include <functional>
#include <string>

#include "ui_kit/popup.h"

// A panel that goes away by itself after its lifetime: the score card between stages, the error
// message. Its start function runs as soon as it is on screen.
class SelfDestroyingPopup : public Popup {
 public:
  using StartFunction = std::function<void(SelfDestroyingPopup*)>;

  static SelfDestroyingPopup* create(const engine::Size& size, const engine::Vec2& position,
                                     const StartFunction& start, float lifetime,
                                     const std::string& background_key,
                                     bool has_close_button = true);
  static SelfDestroyingPopup* create(const engine::Size& size, const engine::Vec2& position,
                                     float lifetime, const std::string& background_key,
                                     bool has_close_button = true);

  void before_destroying();
  float get_lifetime() const { return lifetime; }

 protected:
  SelfDestroyingPopup(const StartFunction& start, float lifetime, std::string background_key,
                      bool has_close_button);
  bool init_self_destroying(const engine::Size& size, const engine::Vec2& position);

  StartFunction start_function;
  float lifetime;
};
