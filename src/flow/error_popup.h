#pragma once

#include <string>

#include "ui_kit/self_destroying_popup.h"

class TextBox;

// A message the player should not miss but need not answer (a saved game that could not be
// restored): it shows for a few seconds and goes, or the player closes it.
class ErrorPopup : public SelfDestroyingPopup {
 public:
  static constexpr float lifetime_seconds = 5.0f;

  // Null when the popup cannot be built.
  static ErrorPopup* create(const std::string& text, const engine::Size& size,
                            const engine::Vec2& position, const StartFunction& start,
                            const std::string& background_key);

  TextBox* get_text_box() const { return text_box; }

 private:
  ErrorPopup(const StartFunction& start, const std::string& background_key)
      : SelfDestroyingPopup(start, lifetime_seconds, background_key, true) {}
  bool init_text(const std::string& text, const engine::Size& size);

  TextBox* text_box = nullptr;
};
