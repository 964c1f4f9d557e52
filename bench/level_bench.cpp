// What a player feels on the largest board a custom game allows (100 x 100, built through the
// level in Freeplay): a frame while nothing happens, and the frames of a black hole and the fall
// and refill that follow, each without drawing (draw:0), drawn on the software renderer (draw:1)
// and drawn with every quad as triangles (draw:2), the way the renderer drew before upright
// rectangles became copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sdl_renderer.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "support/headless_game.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSide = 100;

// Real themes and pictures, a throwaway writable folder, a pinned clock and one level running.
struct Stage {
  Stage() {
    renderer = engine::SdlRenderer::createOffscreen(432, 768);
    // As the program does: the save after every move goes to the writer thread.
    engine::FileUtils::getInstance().setWriteBehind(true);
    LevelData data;
    data.width = kSide;
    data.height = kSide;
    level = LevelFactory::create_level(7, data, LevelBools());
    engine::Director::getInstance()->runWithScene(SceneManager::create_scene(level.get()));
    engine::Director::getInstance()->mainLoop(kFrame);
  }
  test_support::HeadlessGame game{"tumbrix-level-bench"};
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::RefPtr<Level> level;
};

Stage& stage() {
  static Stage instance;
  return instance;
}

void use_renderer(std::int64_t draw) {
  stage().renderer->setRectangleCopies(draw == 2 ? -1 : 0);
  engine::Director::getInstance()->setRenderer(draw != 0 ? stage().renderer.get() : nullptr);
}

// One frame of the game, timed.
double frame_ms() {
  const auto start = std::chrono::steady_clock::now();
  engine::Director::getInstance()->mainLoop(kFrame);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void report(benchmark::State& state, std::vector<double> frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.back();
  state.counters["frames"] = static_cast<double>(frames.size());
}

void BM_IdleFrame(benchmark::State& state) {
  stage();
  use_renderer(state.range(0));
  std::vector<double> frames;
  for (auto _ : state) {
    const double ms = frame_ms();
    frames.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  report(state, frames);
  use_renderer(0);
}
BENCHMARK(BM_IdleFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->ArgNames({"draw"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// A black hole in the middle of a full board, tapped like a player would.
void BM_BlackHoleAndFall(benchmark::State& state) {
  Level& level = *stage().level;
  PlayingField& field = *level.get_field();
  use_renderer(state.range(0));
  std::vector<double> frames;
  auto& files = engine::FileUtils::getInstance();
  long long writes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 600 && !level.is_input_enabled(); ++i) frame_ms();
    files.finishWrites();
    const long long writes_before = files.writesDone();
    Block* hole = field.items[kSide / 2][kSide / 2];
    hole->change_type('4');
    const float side = Block::spriteDimension;
    const engine::Vec2 at = field.convertToWorldSpace(
        engine::Vec2((kSide / 2 + 0.5f) * side, (kSide / 2 + 0.5f) * side));
    auto& dispatcher = *engine::Director::getInstance()->getEventDispatcher();
    dispatcher.dispatchTouch(engine::TouchPhase::Began, at);
    dispatcher.dispatchTouch(engine::TouchPhase::Ended, at);
    state.ResumeTiming();
    double total = 0;
    // The hole, the fall, the refill and any cascade, until the player may move again.
    for (int i = 0; i < 60 * 30 && !level.is_move_finished(); ++i) {
      const double ms = frame_ms();
      frames.push_back(ms);
      total += ms;
    }
    state.SetIterationTime(total / 1000.0);
    state.PauseTiming();
    files.finishWrites();
    writes += files.writesDone() - writes_before;
    state.ResumeTiming();
  }
  report(state, frames);
  // Files the writer thread put on disk per move (a file queued again before its write began
  // counts once).
  state.counters["file_writes_per_move"] =
      static_cast<double>(writes) / static_cast<double>(state.iterations());
  use_renderer(0);
}
BENCHMARK(BM_BlackHoleAndFall)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->ArgNames({"draw"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
