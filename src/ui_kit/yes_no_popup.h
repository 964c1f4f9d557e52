#pragma once

#include <functional>
#include <string>

#include "ui_kit/popup.h"

class AutoSizeTextBox;
class MenuButton;

// A question with two answers. The first answer given wins; the panel then goes away and the
// other button no longer counts.
class YesNoPopup : public Popup {
 public:
  // order false: yes on the left; true: no on the left.
  static YesNoPopup* create(const engine::Size& size, const engine::Vec2& position,
                            const std::string& question, bool order = false,
                            const std::string& yes = "Yes", const std::string& no = "No");

  void set_function_on_yes(const std::function<void()>& f) { yes_function = f; }
  void set_function_on_no(const std::function<void()>& f) { no_function = f; }
  void function_on_yes();
  void function_on_no();
  void position_nodes();

  AutoSizeTextBox* get_text_box() const { return text_box; }
  MenuButton* get_yes_button() const { return yes_button; }
  MenuButton* get_no_button() const { return no_button; }

 protected:
  explicit YesNoPopup(bool order) : Popup("popUpBG", false), order(order) {}

 private:
  bool build(const engine::Size& size, const engine::Vec2& position, const std::string& question,
             const std::string& yes, const std::string& no);

  engine::Vec2 gap;
  float panel_height = 0;
  bool order;
  AutoSizeTextBox* text_box = nullptr;
  MenuButton* yes_button = nullptr;
  MenuButton* no_button = nullptr;
  std::function<void()> yes_function;
  std::function<void()> no_function;
};
