// The saved game's reader: whatever it accepts must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "persistence/save_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  SaveGame game;
  try {
    game = SaveManager::parse(bytes);
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (game.field.board.size() !=
      static_cast<size_t>(game.field.columns) * static_cast<size_t>(game.field.grid_rows)) {
    abort();
  }
  const std::vector<unsigned char> written = SaveManager::serialize(game);
  const SaveGame reread = SaveManager::parse(written);
  if (SaveManager::serialize(reread) != written) abort();
  return 0;
}
