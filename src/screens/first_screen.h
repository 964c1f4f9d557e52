#pragma once

#include "engine/core/layer_color.h"

namespace engine {
class Scene;
}

// What the program shows before the game's own start-up screens exist: the loading colour with
// the loading picture, so a start always shows something the player recognises.
class FirstScreen : public engine::LayerColor {
 public:
  static FirstScreen* create();
  // A scene holding the screen at z order -5 with tag 1, where every screen of the game lives.
  static engine::Scene* create_scene();
  bool init() override;

 protected:
  FirstScreen() = default;
};
