/*
 * Shows two scenes at once while one gives way to the other, placing each with a transform
 * computed from the progress of the transition. The director sets the outgoing scene before
 * onEnter, and update() then adds up the time that getProgress() turns into a value from 0 to 1.
 * Subclasses supply the two transforms and the drawing order. Completing the switch is left to the
 * director, which makes the incoming scene the running one.
 */
#include "engine/director/transition_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
  if (!inScene || !Scene::init()) return false;
  duration_ = duration > 0 ? duration : 0;
  inScene_ = inScene;
  return true;
}

float TransitionScene::getProgress() const {
  // A zero duration is complete from the start, which also avoids dividing by zero.
  if (duration_ <= 0) return 1;
  return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::setOutScene(Scene* outScene) { outScene_ = outScene; }

void TransitionScene::onEnter() {
  Scene::onEnter();
  elapsed_ = 0;
  // The outgoing scene is only told that its exit has begun; it stays entered so that it can still
  // be drawn, and its onExit comes from the director at the end.
  if (outScene_) outScene_->onExitTransitionDidStart();
  if (!inScene_->isRunning()) inScene_->onEnter();
  scheduleUpdate();
}

void TransitionScene::onExit() {
  unscheduleUpdate();
  Scene::onExit();
}

void TransitionScene::update(float dt) { elapsed_ += dt; }

bool TransitionScene::inSceneOnTop(float) const { return true; }

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Progress moves the picture without changing either scene's nodes, so the drawing is marked as
  // changed here to keep the director from skipping the next visit.
  touchDrawing();
  float p = getProgress();
  Scene* first = outScene_.get();
  Scene* second = inScene_.get();
  AffineTransform firstT = outTransform(p);
  AffineTransform secondT = inTransform(p);
  if (!inSceneOnTop(p)) {
    // The scene drawn second covers the first, and each transform has to move along with its
    // scene.
    std::swap(first, second);
    std::swap(firstT, secondT);
  }
  // A scene squashed flat (half of a flip) has nothing to show.
  auto flat = [](const AffineTransform& t) { return t.a * t.d - t.b * t.c == 0; };
  if (first && !flat(firstT)) first->visit(renderer, firstT.concat(parentToWorld));
  if (second && !flat(secondT)) second->visit(renderer, secondT.concat(parentToWorld));
}

// ---------------------------------------------------------------- slide in from the bottom

TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* scene) {
  auto* transition = new TransitionSlideInB();
  if (!transition->initWithDuration(duration, scene)) {
    delete transition;
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

AffineTransform TransitionSlideInB::outTransform(float) const { return AffineTransform::IDENTITY; }

AffineTransform TransitionSlideInB::inTransform(float p) const {
  // Eased out so the new screen settles rather than stops.
  float eased = 1 - (1 - p) * (1 - p);
  // At p = 0.5 eased is 0.75, so in a window 768 high the new scene is 192 below its final place.
  float h = getContentSize().height;
  return AffineTransform::translation(0, -h * (1 - eased));
}

// ---------------------------------------------------------------- vertical flip

TransitionFlipY* TransitionFlipY::create(float duration, Scene* scene) {
  auto* transition = new TransitionFlipY();
  if (!transition->initWithDuration(duration, scene)) {
    delete transition;
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

namespace {
// Squashes the picture vertically about the window's middle line.
AffineTransform squashY(float factor, float height) {
  float mid = height * 0.5f;
  // The offset keeps the middle line fixed: with height 768 and factor 0.5, y = 0 goes to 192, 384
  // stays and 768 goes to 576.
  return {1, 0, 0, factor, 0, mid - mid * factor};
}
}  // namespace

AffineTransform TransitionFlipY::outTransform(float p) const {
  float h = getContentSize().height;
  // An exact 0 is returned because visit() skips a scene only when its determinant equals 0, which
  // a rounded cosine may miss.
  if (p >= 0.5f) return squashY(0, h);
  return squashY(std::cos(p * 3.14159265f), h);
}

AffineTransform TransitionFlipY::inTransform(float p) const {
  float h = getContentSize().height;
  if (p < 0.5f) return squashY(0, h);
  // The cosine is negative in the second half, so the sign is turned to grow the new scene upright
  // from 0 to 1.
  return squashY(-std::cos(p * 3.14159265f), h);
}

bool TransitionFlipY::inSceneOnTop(float p) const { return p >= 0.5f; }

}  // namespace engine
