// Start-up cost of the presentation data: building the asset manager reads all five themes
// (colours, values, fonts), preloads the top-level pictures and loads the chosen theme's atlas.
// The cold start runs in a fresh process each time (this program started again with
// --cold-start-child), as when the game launches: no library initialised, nothing loaded. Only the
// system's file cache stays warm between runs.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

constexpr const char* kChildFlag = "--cold-start-child";
constexpr const char* kResultPrefix = "asset_manager_us=";

// In the fresh process: builds the asset manager once and prints how long that took.
int runColdStartChild() {
  use_shipped_assets();
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(AssetManager::get_instance());
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf("%s%lld\n", kResultPrefix,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
  return 0;
}

// Starts this program again as a cold-start child; returns the microseconds it reports for the
// asset manager (negative when it failed) and the child's whole run in `processSeconds`.
long long coldStartInChild(double& processSeconds) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  static const std::string self = [] {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
  }();
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char chunk[256];
  for (ssize_t n; (n = read(out[0], chunk, sizeof(chunk))) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  processSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::size_t at = text.find(kResultPrefix);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return -1;
  return std::atoll(text.c_str() + at + std::strlen(kResultPrefix));
}

// Cold start: the time to build the asset manager in a fresh process. process_ms is the child's
// whole run (start, libraries loaded, the same build, exit), mean over the iterations.
void BM_AssetManagerColdStart(benchmark::State& state) {
  double processTotal = 0;
  for (auto _ : state) {
    double process = 0;
    const long long us = coldStartInChild(process);
    if (us < 0) {
      state.SkipWithError("the cold-start child failed");
      return;
    }
    state.SetIterationTime(static_cast<double>(us) * 1e-6);
    processTotal += process;
  }
  state.counters["process_ms"] = processTotal * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssetManagerColdStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The asset manager built again in a process that has built it before: libraries initialised,
// files just read. What the cold start costs beyond this is first-time work.
void BM_AssetManagerRebuildWarm(benchmark::State& state) {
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
BENCHMARK(BM_AssetManagerRebuildWarm)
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

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kChildFlag) == 0) return runColdStartChild();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
