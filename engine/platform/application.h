#pragma once

namespace engine {

// The game's application object: the engine calls it when launching is done and when the player
// leaves or comes back. Exactly one exists while the program runs.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Builds the first screen; returning false aborts the start.
  virtual bool applicationDidFinishLaunching() { return true; }
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  // The live application object, or null when none exists.
  static Application* getInstance();
};

}  // namespace engine
