// What a player feels on the biggest boards: the check after every step, making a board, and the
// frame that starts the fall of a cleared board and the frames of that fall.
#include <benchmark/benchmark.h>

#include <string>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "screens/game_services.h"
#include "support/game_files.h"
#include "support/headless_director.h"
#include "support/temp_folder.h"

namespace {

// Real themes and pictures, a throwaway writable folder, one running scene on a headless director.
struct Stage {
  Stage() {
    test_support::use_writable_folder(writable);
    test_support::use_shipped_assets();
    install_game_services();
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    test_support::step(1);
  }
  test_support::TempFolder writable{"tumbrix-board"};
  engine::RefPtr<engine::Scene> scene;
};

Stage& stage() {
  static Stage instance;
  return instance;
}

int types = 4;

engine::RefPtr<PlayingField> new_field(int side) {
  engine::RefPtr<PlayingField> field =
      PlayingField::create(side, side, engine::Size(432.0f, 432.0f), SwappingMode::BOTH_DIRECTIONS);
  stage().scene->addChild(field.get());
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  return field;
}

void drop(engine::RefPtr<PlayingField>& field) {
  field->removeFromParent();
  field = nullptr;
  engine::AutoreleasePool::getInstance().clear();
}

// Every visible block removed, as a black hole leaves the board.
void clear_visible(PlayingField& field) {
  for (int r = 0; r < field.rows; ++r) {
    for (Block* block : field.items[r]) {
      block->deactivate();
      block->flag_to_specially_remove();
    }
  }
}

void BM_Check_100x100(benchmark::State& state) {
  engine::RefPtr<PlayingField> field = new_field(100);
  field->generate_blocks(types);
  for (auto _ : state) benchmark::DoNotOptimize(field->check());
  drop(field);
}
BENCHMARK(BM_Check_100x100)->Unit(benchmark::kMicrosecond);

// The same with both diagonals switched on, as a custom game allows.
void BM_Check_100x100_AllDirections(benchmark::State& state) {
  engine::RefPtr<PlayingField> field = new_field(100);
  field->set_checking_modes(true, true, true, true);
  types = 6;
  if (!field->generate_blocks(types)) state.SkipWithError("no board free of lines was found");
  types = 4;
  for (auto _ : state) benchmark::DoNotOptimize(field->check());
  drop(field);
}
BENCHMARK(BM_Check_100x100_AllDirections)->Unit(benchmark::kMicrosecond);

void BM_Check_6x9(benchmark::State& state) {
  engine::RefPtr<PlayingField> field =
      PlayingField::create(6, 9, engine::Size(432.0f, 648.0f), SwappingMode::BOTH_DIRECTIONS);
  stage().scene->addChild(field.get());
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  field->generate_blocks(types);
  for (auto _ : state) benchmark::DoNotOptimize(field->check());
  drop(field);
}
BENCHMARK(BM_Check_6x9)->Unit(benchmark::kMicrosecond);

void BM_GenerateBlocks_100x100(benchmark::State& state) {
  const int side = 100;
  for (auto _ : state) {
    state.PauseTiming();
    engine::RefPtr<PlayingField> field = new_field(side);
    state.ResumeTiming();
    benchmark::DoNotOptimize(field->generate_blocks(types));
    state.PauseTiming();
    drop(field);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateBlocks_100x100)->Unit(benchmark::kMillisecond);

void BM_GenerateBlocks_6x9(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::RefPtr<PlayingField> field =
        PlayingField::create(6, 9, engine::Size(432.0f, 648.0f), SwappingMode::BOTH_DIRECTIONS);
    stage().scene->addChild(field.get());
    field->generator = RandomGenerator(RandomGenerator::FIXED);
    state.ResumeTiming();
    benchmark::DoNotOptimize(field->generate_blocks(types));
    state.PauseTiming();
    drop(field);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateBlocks_6x9)->Unit(benchmark::kMicrosecond);

// The frame that starts the fall of a cleared 100 x 100 board: the fall and the refill.
void BM_ClearedBoardFallStart(benchmark::State& state) {
  engine::RefPtr<PlayingField> field = new_field(100);
  field->generate_blocks(types);
  for (auto _ : state) {
    state.PauseTiming();
    for (int r = 0; r < field->total_rows; ++r) {
      for (Block* block : field->items[r]) block->stopAllActions();
    }
    clear_visible(*field);
    state.ResumeTiming();
    field->move_blocks(0.2f);
    field->create_blocks(types);
    // The end of that frame, as the director ends every frame.
    engine::AutoreleasePool::getInstance().clear();
  }
  drop(field);
}
BENCHMARK(BM_ClearedBoardFallStart)->Unit(benchmark::kMillisecond);

// One frame of that fall: the director's step with twenty thousand moves running.
void BM_ClearedBoardFallFrame(benchmark::State& state) {
  engine::RefPtr<PlayingField> field = new_field(100);
  field->generate_blocks(types);
  engine::Director* director = engine::Director::getInstance();
  int frame = 100;
  for (auto _ : state) {
    if (frame >= 12) {  // a fall of 0.2 s lasts twelve frames
      state.PauseTiming();
      director->mainLoop(1.0f / 60.0f);  // let the last fall end
      clear_visible(*field);
      field->move_blocks(0.2f);
      field->create_blocks(types);
      frame = 0;
      state.ResumeTiming();
    }
    director->mainLoop(1.0f / 60.0f);
    ++frame;
  }
  drop(field);
}
BENCHMARK(BM_ClearedBoardFallFrame)->Unit(benchmark::kMillisecond);

}  // namespace
