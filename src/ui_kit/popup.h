#pragma once

#include <functional>
#include <string>

#include "engine/core/layer.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// A modal panel over the running screen. While it is shown it claims every touch, so nothing
// under it reacts; it closes with an animation or at once, and runs its exit function exactly
// once when it goes away.
class Popup : public engine::Layer {
 public:
  static Popup* create(const engine::Size& size, const engine::Vec2& position,
                       const std::string& background_key, bool has_close_button = true);

  // Half the panel's size: the centre in the panel's own space.
  engine::Vec2 get_center() const;
  void add_node(engine::Node* node);
  void set_function_on_exit(const std::function<void()>& function) { on_exit = function; }
  // Shrinks away, then destroys; a second call while closing is ignored.
  void destroy_with_animation();
  void destroy();

  bool is_closing() const { return closing; }
  bool is_destroyed() const { return destroyed; }
  engine::Sprite* get_background() const { return background; }
  // Null without a close button.
  engine::ui::Button* get_close_button() const { return close_button; }

 protected:
  Popup(std::string background_key, bool has_close_button);
  bool init() override;
  bool my_init(const engine::Size& size, const engine::Vec2& position);
  void set_size_and_position(const engine::Size& size, const engine::Vec2& position);
  void create_background();
  void create_close_button();

  std::string background_key;
  bool has_close_button;
  bool closing = false;
  bool destroyed = false;
  std::function<void()> on_exit;
  engine::Sprite* background = nullptr;
  engine::ui::Button* close_button = nullptr;
};
