#pragma once

#include <string>
#include <vector>

// Where the program finds its assets and keeps the player's files.

// The first candidate folder that exists (ending with '/'), or "" when none does. The candidates
// are, in order: the --assets option (used alone when given), "assets" next to the executable,
// "share/tumbrix" of the prefix the executable is installed in (found from its own folder), the
// source tree the program was built from, the data folder of the prefix it was built for.
std::string findAssetRoot(const std::string& option, const std::string& executableDir);
std::vector<std::string> assetRootCandidates(const std::string& option,
                                             const std::string& executableDir);

// Makes the writable folder the file utilities use: --data-dir, else the per-user data folder.
// Locks it for this game (a second game on the same folder is refused) and checks that a file can
// really be written there. Returns an error for the player, "" when good.
std::string prepareWritableDir(const std::string& option);
