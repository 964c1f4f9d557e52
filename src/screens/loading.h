#pragma once

#include "engine/core/layer_color.h"

namespace engine {
class Scene;
}

// The first screen: the loading colour and picture while the stored sound settings are applied;
// a moment later the main menu takes its place. It is built before any theme is read, so it
// names its picture directly rather than through the asset manager.
class Loading : public engine::LayerColor {
 public:
  static constexpr float kSeconds = 0.2f;

  static Loading* create();
  // A scene holding the screen at z order -5 with tag 1, as every screen is held.
  static engine::Scene* create_scene();
  bool init() override;

 private:
  Loading() = default;
  void create_background();
};
