#pragma once

#include <functional>

#include "engine/platform/application.h"

namespace engine {
class Scene;
}

// The application object of the desktop program until the game's own start-up takes over: it
// adds the audio folders, shows the first scene, and stops and starts the frame loop and the music
// when the player leaves and comes back.
class DesktopApplication : public engine::Application {
 public:
  using SceneFactory = std::function<engine::Scene*()>;
  explicit DesktopApplication(SceneFactory firstScene);

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  SceneFactory firstScene_;
};
