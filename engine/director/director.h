#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class FrameStatsDisplay;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// Runs the game: the scene stack, the frame step, and the managers every node talks to.
// Stack operations change the stack at once; the running scene becomes the top of the stack at
// the start of the next frame, so a screen may replace or pop itself from its own handlers.
class Director {
 public:
  static Director* getInstance();
  // Tears the director down (scenes exit and are released); the next getInstance() starts
  // afresh. For tests and for the end of the program.
  static void destroyInstance();

  // ---- Window. Design units; the visible area is the whole window. ----
  void setWindowSize(const Size& size) { winSize_ = size; }
  const Size& getWinSize() const { return winSize_; }
  Size getVisibleSize() const { return winSize_; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

  // ---- Scene stack ----
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  void popToRootScene();
  // Empties the stack: the running scene exits at the start of the next frame.
  void end();
  // The scene being shown (a transition while one runs); null before the first frame.
  Scene* getRunningScene() const { return running_; }
  std::size_t getSceneStackSize() const { return stack_.size(); }
  // True while a transition runs; touches and keys are not dispatched then.
  bool isInTransition() const;

  // ---- Frame loop ----
  // One frame of dt seconds: scene switch, scheduler, actions, drawing, release pool.
  void mainLoop(float dt);
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // The headless and desktop frame step.
  float getAnimationInterval() const { return 1.0f / 60.0f; }
  std::uint64_t getTotalFrames() const { return totalFrames_; }
  void drawScene();
  // Not owned; null draws nothing.
  void setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    visited_ = false;
  }
  // A frame in which no node changed (see Node::drawRevision) and the renderer's state stayed
  // the same is not visited: the renderer ends the frame it recorded last, which it shows again
  // only if a page's pixels changed. Every kVisitAtLeastEvery frames the scene is visited all the
  // same; a visit that then finds a different frame counts as a late change (a change that did
  // not touch the revision) and is drawn.
  static constexpr int kVisitAtLeastEvery = 15;
  void setSkipUnchangedVisits(bool on) {
    skipUnchangedVisits_ = on;
    visited_ = false;
  }
  std::uint64_t getUnvisitedFrames() const { return unvisitedFrames_; }
  std::uint64_t getLateChanges() const { return lateChanges_; }
  Renderer* getRenderer() const { return renderer_; }

  // The frame statistics readout (frames per second, frame time, draw calls, nodes) drawn in the
  // bottom-left corner over every scene. Off until asked for.
  void setDisplayStats(bool display);
  bool isDisplayStats() const { return displayStats_; }
  // The TrueType font the readout is written in, found through the search paths.
  void setStatsFont(const std::string& fontFile);
  // The readout's text of the last drawn frame; empty while the readout is off.
  std::string getStatsText() const;

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

 private:
  Director();
  void switchScene();
  void finishTransition(TransitionScene* transition);
  void leaveScene(Scene* scene);
  bool isOnStack(const Scene* scene) const;
  void setRunning(Scene* scene);

  Size winSize_{432, 768};
  std::vector<Scene*> stack_;  // retained
  Scene* running_ = nullptr;   // retained
  Renderer* renderer_ = nullptr;
  // What the last visit saw: the scene, the drawing revision and the renderer's state.
  bool skipUnchangedVisits_ = true;
  bool visited_ = false;
  const Scene* visitedScene_ = nullptr;
  std::uint64_t visitedRevision_ = 0;
  std::uint64_t visitedRendererState_ = 0;
  int framesSinceVisit_ = 0;
  std::uint64_t unvisitedFrames_ = 0;
  std::uint64_t lateChanges_ = 0;
  bool animating_ = true;
  std::uint64_t totalFrames_ = 0;
  bool displayStats_ = false;
  std::string statsFont_ = "font.ttf";
  std::unique_ptr<FrameStatsDisplay> stats_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
};

}  // namespace engine
