#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/render/null_renderer.h"

namespace {

using namespace engine;

struct Drawn {
  std::string name;
  Vec2 origin;  // where the node's (0, 0) lands in the world
};

// Logs every draw call with where the node is drawn.
class Recorder : public Node {
 public:
  static Recorder* create(std::vector<Drawn>* log, std::string name) {
    auto* r = new Recorder(log, std::move(name));
    r->autorelease();
    return r;
  }
  void draw(Renderer&, const AffineTransform& toWorld) override {
    log_->push_back({name_, toWorld.apply(Vec2(0, 0))});
  }

 private:
  Recorder(std::vector<Drawn>* log, std::string name) : log_(log), name_(std::move(name)) {}
  std::vector<Drawn>* log_;
  std::string name_;
};

std::vector<std::string> names(const std::vector<Drawn>& log) {
  std::vector<std::string> out;
  for (const Drawn& d : log) out.push_back(d.name);
  return out;
}

TEST(NodeVisitTest, DrawsNegativeZChildrenThenItselfThenTheRestAndSkipsHiddenBranches) {
  std::vector<Drawn> log;
  NullRenderer renderer;
  RefPtr<Recorder> root(Recorder::create(&log, "root"));
  root->setPosition(100, 200);
  Recorder* behind = Recorder::create(&log, "behind");
  Recorder* front = Recorder::create(&log, "front");
  Recorder* laterFront = Recorder::create(&log, "later front");
  Recorder* hidden = Recorder::create(&log, "hidden");
  root->addChild(front, 1);
  root->addChild(behind, -1);
  root->addChild(laterFront, 1);
  root->addChild(hidden, 0);
  hidden->addChild(Recorder::create(&log, "child of hidden"));
  hidden->setVisible(false);
  front->setPosition(5, 6);
  front->setScale(2);
  front->addChild(Recorder::create(&log, "grandchild"));
  front->getChildren()[0]->setPosition(10, 10);

  root->visit(renderer, AffineTransform::IDENTITY);
  EXPECT_EQ(names(log),
            (std::vector<std::string>{"behind", "root", "front", "grandchild", "later front"}));
  EXPECT_EQ(log[1].origin, Vec2(100, 200));
  EXPECT_EQ(log[2].origin, Vec2(105, 206));
  EXPECT_EQ(log[3].origin, Vec2(125, 226));  // scaled by its parent
}

TEST(NodeVisitTest, DirectorDrawsTheRunningSceneOnlyWithARenderer) {
  std::vector<Drawn> log;
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  scene->addChild(Recorder::create(&log, "block"));
  director->runWithScene(scene);
  director->mainLoop(1.0f / 60);
  EXPECT_TRUE(log.empty());  // headless: nothing to draw into
  NullRenderer renderer;
  director->setRenderer(&renderer);
  director->mainLoop(1.0f / 60);
  EXPECT_EQ(names(log), std::vector<std::string>{"block"});

  // A slide transition draws both scenes, the new one coming up from below the window.
  log.clear();
  Scene* next = Scene::create();
  next->addChild(Recorder::create(&log, "next"));
  director->replaceScene(TransitionSlideInB::create(1, next));
  director->mainLoop(0.5f);
  ASSERT_EQ(names(log), (std::vector<std::string>{"block", "next"}));
  EXPECT_LT(log[1].origin.y, 0);
  EXPECT_GT(log[1].origin.y, -768);
  director->setRenderer(nullptr);
  Director::destroyInstance();
}

// A frame in which no node changed is not visited; any change of what a node draws, of the
// renderer's state or of the running scene brings the visit back, and a check visit comes now
// and then all the same.
TEST(NodeVisitTest, TheDirectorVisitsTheSceneOnlyAfterAChange) {
  std::vector<Drawn> log;
  Director* director = Director::getInstance();
  NullRenderer renderer;
  director->setRenderer(&renderer);
  Scene* scene = Scene::create();
  Recorder* block = Recorder::create(&log, "block");
  scene->addChild(block);
  director->runWithScene(scene);
  director->mainLoop(1.0f / 60);
  director->mainLoop(1.0f / 60);  // the scene's entry is a change too
  auto visitsOver = [&](int frames) {
    log.clear();
    for (int i = 0; i < frames; ++i) director->mainLoop(1.0f / 60);
    return log.size();
  };
  EXPECT_EQ(visitsOver(5), 0u);
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"moved", [&] { block->setPosition(3, 4); }},
      {"scaled", [&] { block->setScale(2); }},
      {"turned", [&] { block->setRotation(10); }},
      {"hidden", [&] { block->setVisible(false); }},
      {"shown", [&] { block->setVisible(true); }},
      {"faded", [&] { block->setOpacity(100); }},
      {"tinted", [&] { block->setColor(Color3B(1, 2, 3)); }},
      {"a child added", [&] { block->addChild(Node::create()); }},
      {"reordered", [&] { block->setLocalZOrder(4); }},
      {"the children removed", [&] { block->removeAllChildren(); }},
      {"the renderer's clear colour", [&] { renderer.setClearColor(9, 9, 9); }},
      {"the design size", [&] { renderer.setDesignSize(400, 700); }},
      {"a node touching the revision", [] { Node::touchDrawing(); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_GE(visitsOver(1), c.what == std::string("hidden") ? 0u : 1u);
    EXPECT_EQ(visitsOver(3), 0u);
  }
  // Setting what is already there is no change.
  block->setPosition(3, 4);
  block->setVisible(true);
  block->setOpacity(100);
  EXPECT_EQ(visitsOver(3), 0u);
  // The check visit: at most a few frames apart, whatever happens.
  EXPECT_GE(visitsOver(Director::kVisitAtLeastEvery), 1u);
  // Turned off, every frame is visited.
  director->setSkipUnchangedVisits(false);
  EXPECT_EQ(visitsOver(4), 4u);
  director->setRenderer(nullptr);
  Director::destroyInstance();
}

TEST(NodeVisitTest, FlipShowsTheOldSceneInItsFirstHalfAndTheNewOneInItsSecond) {
  std::vector<Drawn> log;
  NullRenderer renderer;
  Director* director = Director::getInstance();
  director->setRenderer(&renderer);
  Scene* old = Scene::create();
  old->addChild(Recorder::create(&log, "old"));
  director->runWithScene(old);
  director->mainLoop(0);
  Scene* next = Scene::create();
  next->addChild(Recorder::create(&log, "new"));
  director->pushScene(TransitionFlipY::create(1, next));
  log.clear();
  director->mainLoop(0.25f);
  EXPECT_EQ(names(log), std::vector<std::string>{"old"});
  log.clear();
  director->mainLoop(0.5f);
  EXPECT_EQ(names(log), std::vector<std::string>{"new"});
  director->setRenderer(nullptr);
  Director::destroyInstance();
}

}  // namespace
