// 20,000 nodes, each running a MoveBy and a FadeTo: what one frame of action stepping costs per
// running action, and what the whole headless frame costs with the null renderer the program
// runs headless with (the scene is visited and its sprites batched, nothing rasterised). The
// largest boards move and fade about this many blocks at once.
#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_page.h"

namespace {

using namespace engine;

constexpr int NODES = 20000;
constexpr float FRAME = 1.0f / 60;

// Builds the running scene; actions last far longer than any run so none finishes. With `sprites`
// every node is a 32 x 32 picture (all on one page), so drawing the scene writes a quad for each.
Scene* buildScene(bool sprites) {
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  scene->reserveSpaceForChildren(NODES);
  const auto page = std::make_shared<TexturePage>(32, 32);
  const auto picture = std::make_shared<Texture>(page, 0, 0, 32, 32, "");
  for (int i = 0; i < NODES; ++i) {
    Node* n = sprites ? Sprite::createWithTexture(picture) : Node::create();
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
  buildScene(false);
  ActionManager* manager = Director::getInstance()->getActionManager();
  const double actions = static_cast<double>(manager->getNumberOfRunningActions());
  for (auto _ : state) manager->update(FRAME);
  reportPerAction(state, actions);
  Director::destroyInstance();
}
BENCHMARK(BM_ActionManagerFrame)->Unit(benchmark::kMicrosecond);

// The whole headless frame: scene switch check, scheduler, actions, the scene visited and batched
// by the null renderer, pool drain.
void BM_HeadlessMainLoop(benchmark::State& state) {
  NullRenderer renderer(432, 768);
  Director* director = Director::getInstance();
  director->setRenderer(&renderer);
  buildScene(true);
  const double actions =
      static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
  for (auto _ : state) director->mainLoop(FRAME);
  reportPerAction(state, actions);
  state.counters["quads"] = renderer.getLastFrameStats().quads;
  state.counters["batches"] = renderer.getLastFrameStats().drawCalls;
  Director::destroyInstance();
}
BENCHMARK(BM_HeadlessMainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
