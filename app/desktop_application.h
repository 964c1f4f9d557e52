#pragma once

#include <functional>

#include "engine/platform/application.h"

namespace engine {
class Scene;
}

// The application object of the desktop program: it adds the audio folders, readies the game's
// managers, shows the first scene, and stops and starts the frame loop and the music when the
// player leaves and comes back (a running game pauses meanwhile).
class DesktopApplication : public engine::Application {
 public:
  using SceneFactory = std::function<engine::Scene*()>;
  // startup runs once the asset folders are known and before the first scene is built.
  explicit DesktopApplication(SceneFactory firstScene, std::function<void()> startup = {});

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  SceneFactory firstScene_;
  std::function<void()> startup_;
};
