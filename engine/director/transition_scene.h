#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

// A scene that shows the way from the running scene to a new one for `duration` seconds. The
// director runs it like a scene, blocks touches while it runs, and puts the new scene in its
// place when it is finished.
class TransitionScene : public Scene {
 public:
  Scene* getInScene() const { return inScene_.get(); }
  Scene* getOutScene() const { return outScene_.get(); }
  float getDuration() const { return duration_; }
  // 0 at the start, 1 when the transition is over.
  float getProgress() const;
  bool isFinished() const { return elapsed_ >= duration_ * (1 - 1e-5); }

  // Called by the director when the transition starts showing.
  void setOutScene(Scene* outScene);
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  TransitionScene() = default;
  bool initWithDuration(float duration, Scene* inScene);
  // Transforms, relative to the parent, for the two scenes at progress p.
  virtual AffineTransform outTransform(float p) const = 0;
  virtual AffineTransform inTransform(float p) const = 0;
  // Which scene draws on top at progress p.
  virtual bool inSceneOnTop(float p) const;

 private:
  RefPtr<Scene> inScene_;
  RefPtr<Scene> outScene_;
  float duration_ = 0;
  double elapsed_ = 0;
};

// The new scene slides in from below the window and covers the old one.
class TransitionSlideInB : public TransitionScene {
 public:
  static TransitionSlideInB* create(float duration, Scene* scene);

 protected:
  AffineTransform outTransform(float p) const override;
  AffineTransform inTransform(float p) const override;

 private:
  TransitionSlideInB() = default;
};

// The old scene flips away about the horizontal middle line during the first half, and the new
// one flips in during the second.
class TransitionFlipY : public TransitionScene {
 public:
  static TransitionFlipY* create(float duration, Scene* scene);

 protected:
  AffineTransform outTransform(float p) const override;
  AffineTransform inTransform(float p) const override;
  bool inSceneOnTop(float p) const override;

 private:
  TransitionFlipY() = default;
};

}  // namespace engine
