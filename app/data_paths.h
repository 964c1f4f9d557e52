#pragma once

#include <string>
#include <vector>

// Where the program finds its assets and keeps the player's files.

// The first candidate folder that exists (ending with '/'), or "" when none does. The candidates
// are, in order: the --assets option (used alone when given), "assets" next to the executable,
// the source tree the program was built from, the installed data folder.
std::string findAssetRoot(const std::string& option, const std::string& executableDir);
std::vector<std::string> assetRootCandidates(const std::string& option,
                                             const std::string& executableDir);

// Makes the writable folder the file utilities use: --data-dir, else the per-user data folder.
// Locks it for this game (a second game on the same folder is refused) and checks that a file can
// really be written there. Returns an error for the player, "" when good.
std::string prepareWritableDir(const std::string& option);
