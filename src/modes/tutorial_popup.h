#pragma once

#include <functional>
#include <string>

#include "ui_kit/popup.h"

namespace engine {
class Label;
}
class MenuButton;

// The tutorial's text panel. Unlike other popups it lets touches through, so the board under a
// cell step's text stays playable; a text step's panel carries a "Continue" button.
class TutorialPopup : public Popup {
 public:
  static TutorialPopup* create(const std::string& text, const engine::Size& size,
                               const engine::Vec2& position,
                               const std::function<void()>& continue_action);

  engine::Label* get_label() const { return label; }
  // Null on a cell step's panel.
  MenuButton* get_continue_button() const { return continue_button; }

 protected:
  TutorialPopup() : Popup("tutorialPopUpBG", false) {}
  // The base claims every touch; this panel claims none.
  bool init() override;

 private:
  bool init_content(const std::string& text, const std::function<void()>& continue_action);

  engine::Label* label = nullptr;
  MenuButton* continue_button = nullptr;
};
