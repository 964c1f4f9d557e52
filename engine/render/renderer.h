#pragma once

namespace engine {

// Everything that puts a frame on screen goes through this interface, so the same scene graph can
// be drawn into a window, into an offscreen picture, or not at all when running headless.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame: clears the target.
  virtual void beginFrame() = 0;
  // Ends a frame: flushes pending batches and presents the target.
  virtual void endFrame() = 0;
};

}  // namespace engine
