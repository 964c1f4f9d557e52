#include "engine/director/director.h"

#include <algorithm>

#include "engine/actions/action_manager.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/frame_stats_display.h"
#include "engine/director/scheduler.h"
#include "engine/director/transition_scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/clock.h"
#include "engine/render/font_atlas.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

constexpr std::uint64_t kReleaseUnusedFrames = 60;
Director* instance = nullptr;
}  // namespace

Director* Director::getInstance() {
  if (!instance) instance = new Director();
  return instance;
}

void Director::destroyInstance() {
  if (!instance) return;
  Director* director = instance;
  // The readout's nodes are released while the managers they talk to still exist.
  director->stats_.reset();
  if (director->running_) {
    Scene* running = director->running_;
    if (running->isRunning()) {
      running->onExitTransitionDidStart();
      running->onExit();
    }
    running->cleanup();
  }
  for (Scene* scene : director->stack_) {
    if (scene != director->running_) scene->cleanup();
  }
  // Nodes released now still reach the director's managers through getInstance().
  for (Scene* scene : director->stack_) scene->release();
  director->stack_.clear();
  if (director->running_) director->running_->release();
  director->running_ = nullptr;
  AutoreleasePool::getInstance().clear();
  instance = nullptr;
  delete director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
  // Listeners and actions may still name nodes; drop them before the managers go.
  eventDispatcher_->removeAllEventListeners();
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
}

// ---------------------------------------------------------------- scene stack

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (!stack_.empty()) {
    replaceScene(scene);
    return;
  }
  pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (stack_.empty()) {
    pushScene(scene);
    return;
  }
  scene->retain();
  stack_.back()->release();
  stack_.back() = scene;
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  stack_.push_back(scene);
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.back()->release();
  stack_.pop_back();
}

void Director::popToRootScene() {
  while (stack_.size() > 1) popScene();
}

void Director::end() {
  while (!stack_.empty()) popScene();
}

bool Director::isInTransition() const {
  return dynamic_cast<TransitionScene*>(running_) != nullptr;
}

bool Director::isOnStack(const Scene* scene) const {
  return std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
}

void Director::setRunning(Scene* scene) {
  if (scene) scene->retain();
  if (running_) running_->release();
  running_ = scene;
}

void Director::leaveScene(Scene* scene) {
  if (scene->isRunning()) {
    scene->onExitTransitionDidStart();
    scene->onExit();
  }
  // A scene that left the stack is gone for good; one that was covered comes back later.
  if (!isOnStack(scene)) scene->cleanup();
}

void Director::finishTransition(TransitionScene* transition) {
  RefPtr<TransitionScene> keep(transition);
  RefPtr<Scene> in(transition->getInScene());
  if (Scene* out = transition->getOutScene()) {
    // It was told that its exit began when the transition started.
    if (out != in.get()) {
      if (out->isRunning()) out->onExit();
      if (!isOnStack(out)) out->cleanup();
    }
  }
  transition->onExit();
  transition->cleanup();
  // The new scene takes the transition's place on the stack (if it is still there).
  auto it = std::find(stack_.begin(), stack_.end(), transition);
  if (it != stack_.end()) {
    in->retain();
    *it = in.get();
    transition->release();
  }
  setRunning(in.get());
  in->onEnterTransitionDidFinish();
  // Without a place on the stack the new scene leaves straight away in the switch that follows.
}

void Director::switchScene() {
  if (auto* transition = dynamic_cast<TransitionScene*>(running_)) {
    Scene* top = stack_.empty() ? nullptr : stack_.back();
    if (transition->isFinished() || top != transition) finishTransition(transition);
  }
  Scene* next = stack_.empty() ? nullptr : stack_.back();
  if (next == running_) return;
  RefPtr<Scene> old(running_);
  if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
    // The old scene stays entered while the transition shows it; it leaves when it finishes.
    transition->setOutScene(old.get());
    setRunning(transition);
    transition->onEnter();
    return;
  }
  if (old) leaveScene(old.get());
  setRunning(next);
  if (next) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

// ---------------------------------------------------------------- frame loop

void Director::mainLoop(float dt) {
  if (!animating_) return;
  if (stats_) stats_->frameBegan();
  Clock::advance(dt);
  switchScene();
  scheduler_->update(dt);
  actionManager_->update(dt);
  drawScene();
  AutoreleasePool::getInstance().clear();
  // Once a second, pictures nothing shows any more leave memory (as far as the cache's policy
  // lets them go), so a screen or theme that was left does not keep its pictures.
  if (++totalFrames_ % kReleaseUnusedFrames == 0) {
    FontAtlas::releaseUnused();
    TextureCache::getInstance().releaseUnused();
  }
}

void Director::drawScene() {
  if (!renderer_) return;
  const bool unchanged = visited_ && !stats_ && running_ == visitedScene_ &&
                         Node::drawRevision() == visitedRevision_ &&
                         renderer_->getStateRevision() == visitedRendererState_;
  if (unchanged && skipUnchangedVisits_ && ++framesSinceVisit_ < kVisitAtLeastEvery) {
    ++unvisitedFrames_;
    renderer_->endFrame();
    return;
  }
  framesSinceVisit_ = 0;
  // Taken before the visit: a node that touches the revision while it draws is visited again.
  visitedRevision_ = Node::drawRevision();
  visitedRendererState_ = renderer_->getStateRevision();
  visitedScene_ = running_;
  visited_ = true;
  if (stats_) stats_->collect(renderer_->getLastFrameStats(), running_);
  renderer_->beginFrame();
  if (running_) running_->visit(*renderer_, AffineTransform::IDENTITY);
  if (stats_) {
    stats_->frameEnded();
    stats_->draw(*renderer_, winSize_.height);
  }
  if (unchanged && skipUnchangedVisits_ && renderer_->hasKeptFrame() &&
      !renderer_->recordedMatchesKept()) {
    ++lateChanges_;
  }
  renderer_->endFrame();
}

void Director::setDisplayStats(bool display) {
  displayStats_ = display;
  if (!display) {
    stats_.reset();
  } else if (!stats_) {
    stats_ = std::make_unique<FrameStatsDisplay>(statsFont_);
  }
}

void Director::setStatsFont(const std::string& fontFile) {
  statsFont_ = fontFile;
  if (stats_) stats_ = std::make_unique<FrameStatsDisplay>(statsFont_);
}

std::string Director::getStatsText() const { return stats_ ? stats_->text() : std::string(); }

}  // namespace engine
