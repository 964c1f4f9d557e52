#pragma once

#include <string>

// A set of replacement sound effects living in its own sub-folder of the sound folders; the empty
// folder is the game's own sounds.
struct SoundPack {
  std::string name;
  std::string folder;
};
