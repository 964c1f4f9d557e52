#pragma once

#include <string>
#include <vector>

namespace test_support {

class TempFolder;

// 2026-01-01 00:00:00 UTC: the instant the unit tests pin the clock to.
constexpr long long kNewYear2026Ns = 1767225600LL * 1000000000LL;
// 2023-11-14 22:13:20 UTC: the instant the headless game and its benchmarks start at.
constexpr long long kHeadlessGameNs = 1'700'000'000'000'000'000LL;

// The assets of the source tree, with a trailing slash.
std::string assets_root();

// The engine reads the shipped assets: resource root and search path, then `extra_search_paths`
// (relative ones resolve against the root, as the game's start-up adds its audio folders).
void use_shipped_assets(const std::vector<std::string>& extra_search_paths = {});

// The engine writes into `folder`; false when the engine refused it.
bool use_writable_folder(const TempFolder& folder);

// Stops the engine's clock at `ns` nanoseconds after 1970 until a test moves it.
void pin_clock(long long ns = kNewYear2026Ns);

}  // namespace test_support
