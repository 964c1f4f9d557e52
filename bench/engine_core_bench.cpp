// 20,000 nodes, each running a MoveBy and a FadeTo: what one frame of action stepping costs per
// running action. The largest boards move and fade about this many blocks at once.
#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"

namespace {

using namespace engine;

constexpr int NODES = 20000;
constexpr float FRAME = 1.0f / 60;

// Builds the running scene; actions last far longer than any run so none finishes.
Scene* buildScene() {
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  scene->reserveSpaceForChildren(NODES);
  for (int i = 0; i < NODES; ++i) {
    Node* n = Node::create();
    n->setContentSize({32, 32});
    n->setPosition(static_cast<float>(i % 100) * 4, static_cast<float>(i / 100) * 4);
    n->runAction(MoveBy::create(1e6f, {1000, 500}));
    n->runAction(FadeTo::create(1e6f, 0));
    scene->addChild(n);
  }
  director->runWithScene(scene);
  director->mainLoop(FRAME);  // the scene enters: every action is live from here on
  return scene;
}

// Time per running action per frame, in seconds with an SI prefix (12.3n is 12.3 ns).
void reportPerAction(benchmark::State& state, double actions) {
  state.counters["per_action"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * actions,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ActionManagerFrame(benchmark::State& state) {
  buildScene();
  ActionManager* manager = Director::getInstance()->getActionManager();
  const double actions = static_cast<double>(manager->getNumberOfRunningActions());
  for (auto _ : state) manager->update(FRAME);
  reportPerAction(state, actions);
  Director::destroyInstance();
}
BENCHMARK(BM_ActionManagerFrame)->Unit(benchmark::kMicrosecond);

// The whole headless frame: scene switch check, scheduler, actions, no drawing, pool drain.
void BM_HeadlessMainLoop(benchmark::State& state) {
  buildScene();
  Director* director = Director::getInstance();
  const double actions =
      static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
  for (auto _ : state) director->mainLoop(FRAME);
  reportPerAction(state, actions);
  Director::destroyInstance();
}
BENCHMARK(BM_HeadlessMainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
