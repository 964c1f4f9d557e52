// Start-up cost of the presentation data: building the asset manager reads all five themes
// (colours, values, fonts), preloads the top-level pictures and loads the chosen theme's atlas.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "presentation/asset_manager.h"
#include "support/game_files.h"
#include "support/temp_folder.h"

namespace {

// The shipped assets, a throw-away writable folder, and a store that owns every theme (the
// player's chosen theme is the last one, so its atlas is loaded as well).
void use_shipped_assets() {
  // Removed when the program ends.
  static test_support::TempFolder writable("tumbrix-ui-bench");
  static bool done = false;
  if (done) return;
  done = true;
  writable.write("storeData.json",
                 R"({"THEME_1": true, "THEME_2": true, "THEME_4": true, "THEME_5": true})");
  writable.write("preferences.json", R"({"Theme": 5})");
  test_support::use_writable_folder(writable);
  test_support::use_shipped_assets();
}

// Cold start: nothing loaded yet, as when the game launches.
void BM_AssetManagerColdStart(benchmark::State& state) {
  use_shipped_assets();
  for (auto _ : state) {
    state.PauseTiming();
    AssetManager::destroy_instance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    state.ResumeTiming();
    benchmark::DoNotOptimize(AssetManager::get_instance());
  }
}
BENCHMARK(BM_AssetManagerColdStart)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// A theme switch, which every theme-selector touch causes: new atlas, every path resolved again.
void BM_ThemeSwitch(benchmark::State& state) {
  use_shipped_assets();
  AssetManager* manager = AssetManager::get_instance();
  int next = 0;
  const int ids[] = {0, 1, 2, 4, 5};
  for (auto _ : state) manager->apply_theme(ids[next++ % 5]);
}
BENCHMARK(BM_ThemeSwitch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
