// How long a fresh board of the staged modes takes to deal. Those boards have no supply of new
// blocks, so a deal is repeated until every type can still make a line (and, on the first two
// Puzzle stages, until the board can be cleared); the player waits for it when a game starts and,
// in the hardcore modes, between two stages. The largest boards are timed over 1,000 seeds each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "board/playing_field.h"
#include "engine/director/director.h"
#include "modes/level_puzzle.h"
#include "progress/user_manager.h"
#include "screens/game_start.h"
#include "support/game_files.h"
#include "support/temp_folder.h"

namespace {

constexpr int kSeeds = 1000;

struct Stage {
  Stage() {
    test_support::use_writable_folder(writable);
    test_support::use_shipped_assets();
    test_support::pin_clock(test_support::kHeadlessGameNs);
    install_game_hooks();
  }
  test_support::TempFolder writable{"tumbrix-staged"};
};

Stage& stage() {
  static Stage instance;
  return instance;
}

// A Puzzle level whose deal starts from a chosen seed and is timed on its own, without the
// header and the screen around it.
class TimedDeal : public LevelPuzzleHardcore {
 public:
  TimedDeal(const LevelData& data, int width, int height, int level_stage, int types,
            uint32_t seed)
      : LevelPuzzleHardcore(data, LevelBools()), seed(seed) {
    this->data.width = width;
    this->data.height = height;
    this->data.stage = level_stage;
    calculator.number_of_types = types;
  }
  void generate_blocks() override {
    field->generator.set_x(seed);
    const auto start = std::chrono::steady_clock::now();
    LevelTopless::generate_blocks();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  uint32_t seed;
  double seconds = 0;
};

void deal_boards(benchmark::State& state, int width, int height, int level_stage, int types) {
  stage();
  LevelData data;
  data.mode = 9;
  std::vector<double> times;
  int worst_seed = 0;
  double worst = 0;
  int most_rounds = 0;
  long long all_rounds = 0;
  int at_bound = 0;
  for (auto _ : state) {
    times.clear();
    for (int s = 1; s <= kSeeds; ++s) {
      auto* level = new TimedDeal(data, width, height, level_stage, types,
                                  static_cast<uint32_t>(s) * 2654435761u);
      level->init();
      times.push_back(level->seconds);
      if (level->seconds > worst) {
        worst = level->seconds;
        worst_seed = s;
      }
      most_rounds = std::max(most_rounds, level->get_regeneration_rounds());
      all_rounds += level->get_regeneration_rounds();
      at_bound += level->get_regeneration_rounds() == LevelTopless::maxRegenerationRounds ? 1 : 0;
      level->release();
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
  state.counters["worst_ms"] = times.back() * 1000.0;
  state.counters["worst_seed"] = worst_seed;
  state.counters["most_rounds"] = most_rounds;
  state.counters["mean_rounds"] = static_cast<double>(all_rounds) / kSeeds;
  state.counters["seeds_at_bound"] = at_bound;
}

// Puzzle and Combo from stage 26 on: 13 x 20 with all nine types.
void BM_DealTopless13x20With9Types(benchmark::State& state) { deal_boards(state, 13, 20, 30, 9); }
// The hardcore modes at stage 10, grown in place: 25 x 39 with six types.
void BM_DealHardcoreStage10Board25x39(benchmark::State& state) {
  deal_boards(state, 25, 39, 10, 6);
}
// Puzzle's first two stages, where the fairness rule re-deals most often.
void BM_DealPuzzleStage1Board3x5(benchmark::State& state) { deal_boards(state, 3, 5, 1, 2); }

BENCHMARK(BM_DealTopless13x20With9Types)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DealHardcoreStage10Board25x39)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DealPuzzleStage1Board3x5)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
