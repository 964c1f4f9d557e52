// How long a whole timed game takes when nobody waits for the screen: the headless program plays
// scripted games this way, so its tests and bots stay fast. A bot swaps a random neighbouring pair
// whenever the level takes input, as an impatient player would, until Time Attack's countdown ends.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/render/null_renderer.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "screens/game_start.h"
#include "support/game_files.h"
#include "support/temp_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped assets, a throwaway writable folder (the game saves after every move, as it would
// on a phone) and the game's start-up hooks, set up once.
struct Stage {
  Stage() {
    test_support::use_writable_folder(writable);
    test_support::use_shipped_assets();
    test_support::pin_clock(test_support::kHeadlessGameNs);
    install_game_hooks();
    // As the program does: the saves after every move go to the writer thread.
    engine::FileUtils::getInstance().setWriteBehind(true);
    SceneManager::set_game_over_handler([this](int, const Score&) { over = true; });
  }
  test_support::TempFolder writable{"tumbrix-modes"};
  engine::NullRenderer renderer;
  bool over = false;
};

Stage& stage() {
  static Stage instance;
  return instance;
}

engine::Vec2 centre(const PlayingField& field, int row, int column) {
  const float side = Block::spriteDimension;
  return field.convertToWorldSpace(engine::Vec2((column + 0.5f) * side, (row + 0.5f) * side));
}

struct GameResult {
  long long frames = 0;
  int swaps = 0;
  uint64_t score = 0;
};

// One Time Attack game from its first frame until the result is handed on.
GameResult play_time_attack(std::mt19937& random) {
  Stage& s = stage();
  s.over = false;
  engine::Director* director = engine::Director::getInstance();
  director->setRenderer(&s.renderer);
  SceneManager::level_scene(6);
  director->mainLoop(kFrame);
  Level* level = SceneManager::get_running_level();
  GameResult result;
  if (!level) return result;
  auto* dispatcher = director->getEventDispatcher();
  const PlayingField& field = *level->get_field();
  // The countdown rests while a move plays out, so the bot's game lasts far longer than 100 s
  // of game time; the bound only keeps a fault from hanging the benchmark.
  for (; !s.over && result.frames < 60LL * 4 * 3600; ++result.frames) {
    if (level->is_input_enabled() && !level->is_game_ended()) {
      const int row = std::uniform_int_distribution<int>(0, field.rows - 1)(random);
      const int column = std::uniform_int_distribution<int>(0, field.columns - 2)(random);
      const bool upwards = row + 1 < field.rows && random() % 2 == 0;
      const engine::Vec2 from = centre(field, row, column);
      const engine::Vec2 to =
          upwards ? centre(field, row + 1, column) : centre(field, row, column + 1);
      dispatcher->dispatchTouch(engine::TouchPhase::Began, from);
      dispatcher->dispatchTouch(engine::TouchPhase::Moved, to);
      dispatcher->dispatchTouch(engine::TouchPhase::Ended, to);
    }
    director->mainLoop(kFrame);
  }
  result.swaps = level->get_calculator().swapped;
  result.score = level->get_calculator().score;
  return result;
}

void BM_TimeAttackBotGame(benchmark::State& state) {
  std::mt19937 random(20261223);
  stage();  // themes and sounds load once, outside the games
  GameResult last;
  for (auto _ : state) {
    last = play_time_attack(random);
    state.PauseTiming();
    engine::Director::destroyInstance();
    state.ResumeTiming();
  }
  state.counters["game_seconds"] = static_cast<double>(last.frames) / 60.0;
  state.counters["swaps"] = last.swaps;
  state.counters["score"] = static_cast<double>(last.score);
}
BENCHMARK(BM_TimeAttackBotGame)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace
