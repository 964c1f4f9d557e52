#pragma once

#include <functional>
#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

class MyLayer;
namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine

// The game's standard button: a picture with a label in the theme's button font. A tap plays
// the menu sound when pressed and acts when released on the button.
class MenuButton : public MyNode {
 public:
  using LayerFactory = std::function<MyLayer*()>;

  // The creators keep their camelCase names, the ones the game's screens know them by; the
  // widget's own operations are snake_case.
  static MenuButton* create(const std::string& label, const std::string& sprite_key = "button",
                            NodeVector* out = nullptr);
  static MenuButton* createWithVoidFunction(const std::function<void()>& function,
                                            const std::string& label,
                                            const std::string& sprite_key = "button",
                                            NodeVector* out = nullptr);
  // The built screen is pushed over the current one.
  static MenuButton* createWithLayerCallback(const LayerFactory& function, const std::string& label,
                                             const std::string& sprite_key = "button",
                                             NodeVector* out = nullptr);
  // The built screen replaces the current one.
  static MenuButton* createWithLayerReplaceCallback(const LayerFactory& function,
                                                    const std::string& label,
                                                    const std::string& sprite_key = "button",
                                                    NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;

  engine::ui::Button* get_button() const { return button; }
  engine::Label* get_label() const { return label; }
  // What a completed tap does.
  void set_action(const std::function<void()>& action) { this->action = action; }
  // A button in a wide box: its picture becomes a nine-slice that widens to `aspect` widths per
  // height with its rounded ends kept, and a label that would shrink on one line may break into
  // two at a space when that makes its letters larger.
  void widen(float aspect);

 protected:
  MenuButton() = default;
  bool init_button(const std::string& text, const std::string& sprite_key);

  engine::ui::Button* button = nullptr;
  engine::Label* label = nullptr;
  std::function<void()> action;
  bool may_break = false;
};
