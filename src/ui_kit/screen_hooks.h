#pragma once

#include <functional>

class MyLayer;
namespace engine {
class Scene;
}

// How the screen kit switches screens. The scene manager takes these over when it starts; until
// then they do the plain thing on the director, so widgets work on their own in tests.
struct ScreenHooks {
  // Back to the previous screen (the back key, the info bar's back button).
  static std::function<void()> go_back;
  // A freshly built screen over the current one, or in its place.
  static std::function<void(MyLayer* layer)> push_scene;
  static std::function<void(MyLayer* layer)> change_scene;

  // The screen on top of the running scene (its child with tag 1), or null.
  static MyLayer* running_layer();
  // A scene holding the layer alone, at z-order -5 with tag 1, as every screen is shown.
  static engine::Scene* wrap(MyLayer* layer);
  static void reset();
};
