#pragma once

#include <string>

#include "ui_kit/self_destroying_popup.h"

class MyLayer;
class TextBox;

// A message the player should not miss but need not answer (a saved game that could not be
// restored): it shows for a few seconds and goes, or the player closes it.
class ErrorPopup : public SelfDestroyingPopup {
 public:
  static constexpr float lifetime_seconds = 5.0f;
  // The game's messages of this kind.
  static constexpr const char* save_corrupted_text = "Save Game corrupted!";
  static constexpr const char* save_failed_text = "Could not save the game";
  static constexpr const char* progress_damaged_text = "Some progress could not be read";

  // Null when the popup cannot be built.
  static ErrorPopup* create(const std::string& text, const engine::Size& size,
                            const engine::Vec2& position, const StartFunction& start,
                            const std::string& background_key);

  // The message over a screen, a third of its size at its centre, in front of everything on it;
  // `start` runs as it appears. Null when the popup cannot be built.
  static ErrorPopup* show(MyLayer& screen, const std::string& text,
                          const StartFunction& start = nullptr);

  TextBox* get_text_box() const { return text_box; }

 private:
  ErrorPopup(const StartFunction& start, const std::string& background_key)
      : SelfDestroyingPopup(start, lifetime_seconds, background_key, true) {}
  bool init_text(const std::string& text, const engine::Size& size);

  TextBox* text_box = nullptr;
};
