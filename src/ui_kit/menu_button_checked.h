#pragma once

#include <functional>
#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

class MenuButton;

// A menu button for actions that cannot be undone: it asks "Are you sure?" first and acts only
// on "Yes".
class MenuButtonChecked : public MyNode {
 public:
  static MenuButtonChecked* create(const std::function<void()>& function, const std::string& label,
                                   NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;
  void create_popup();

  MenuButton* get_button() const { return button; }
  // See MenuButton::widen.
  void widen(float aspect);

 protected:
  MenuButtonChecked() = default;
  bool init_button(const std::function<void()>& on_yes, const std::string& label);

 private:
  std::function<void()> function;
  MenuButton* button = nullptr;
};
