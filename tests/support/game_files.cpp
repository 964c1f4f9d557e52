/*
 * Points the engine's shared file and clock singletons at test settings, which stay in force until
 * something sets them again.
 */
#include "support/game_files.h"

#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "support/temp_folder.h"

namespace test_support {

std::string assets_root() { return TUMBRIX_ASSETS_DIR "/"; }

void use_shipped_assets(const std::vector<std::string>& extra_search_paths) {
  auto& files = engine::FileUtils::getInstance();
  files.setResourceRoot(assets_root());
  // The root goes first, so the extra folders follow the shipped assets in the search order, in
  // the order given.
  std::vector<std::string> search{assets_root()};
  search.insert(search.end(), extra_search_paths.begin(), extra_search_paths.end());
  files.setSearchPaths(search);
}

bool use_writable_folder(const TempFolder& folder) {
  return engine::FileUtils::getInstance().setWritablePath(folder.dir());
}

void pin_clock(long long ns) { engine::Clock::pin(ns); }

}  // namespace test_support
