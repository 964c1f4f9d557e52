#pragma once

#include <string>

#include "ui_kit/my_node.h"

namespace engine {
class Scale9Sprite;
}

namespace tumbrix {

// A panel picture by sprite key that keeps its corners at any size. In the game's namespace: the
// engine's nine-slice sprite, which this one wraps, has the same name.
class Scale9Sprite : public MyNode {
 public:
  static Scale9Sprite* create(const std::string& key);

  void update_size() override;
  void update_position() override;
  // The corners (in picture pixels); ignored unless both are above 0.
  void set_insets(float x, float y);
  void set_insets(float v);

  engine::Scale9Sprite* get_sprite() const { return sprite; }

 protected:
  Scale9Sprite() = default;
  bool init_with(engine::Scale9Sprite* picture);

 private:
  engine::Scale9Sprite* sprite = nullptr;
};

}  // namespace tumbrix
