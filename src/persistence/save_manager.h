#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/save_game.h"

// Why a saved game was not handed out.
enum class SaveRefusal {
  none,     // it was handed out
  missing,  // there is no file (or it cannot be opened)
  damaged,  // the bytes are not a saved game; the file is deleted
  invalid,  // a well-formed record whose values no game has; the file is deleted
  unfit,    // a sound record of a game this build cannot show; the file is deleted
};

// One read of the saved game: the record, or why there is none.
struct SaveLoad {
  std::optional<SaveGame> game;
  SaveRefusal refusal = SaveRefusal::none;
  // The reader's own words for a refusal ("no save file", "save corrupted", ...).
  std::string reason;
};

// The one saved game, "saveGame.bin" in the writable directory: a size, a checksum of the level
// block, the level block, the board's shape and the board. Failures inside load() are thrown as
// std::runtime_error with the text "no save file" or "save corrupted"; every other operation
// catches them and behaves as if nothing was saved.
class SaveManager {
 public:
  static constexpr const char* file_name = "saveGame.bin";
  static constexpr std::size_t header_size = 144;  // size, checksum, level block, board fields
  static constexpr std::size_t data_size = 112;
  static constexpr std::size_t fields_size = 24;
  // No playable board comes near this; it keeps a damaged size field from costing memory.
  static constexpr std::size_t max_board_bytes = 16 * 1024 * 1024;

  static std::string file_path();

  // Scrambles a Championship board, then writes the record with save(). The level builds the
  // record from its running state and calls this after every move. False when the write failed.
  static bool save_game(SaveGame game);
  // Writes the record as it is, replacing any earlier file atomically; false when nothing could
  // be written (the earlier file then stays as it was).
  static bool save(const SaveGame& game);
  static SaveGame load();
  // load() and check_save() in one read, without throwing: every caller that restores or looks
  // at the saved game goes through here, and a damaged or invalid file is deleted on the way.
  static SaveLoad read_game();
  static bool file_exists();
  static void delete_file();
  static void delete_save();

  static bool check_save(const SaveGame& game);
  // The tests of check_save() without deleting anything: a saved game that arrives from elsewhere
  // (the cloud file) is refused without touching the one on the device.
  static bool is_valid(const SaveGame& game);
  static bool check_for_save();
  // False when the record could not be read or written back.
  static bool got_moves();
  static bool can_get_moves();

  // The file's bytes; serialize() and parse() are exact inverses for every record parse accepts.
  static std::vector<unsigned char> serialize(const SaveGame& game);
  // Reads and verifies the bytes of a saved game; throws "save corrupted" on any fault.
  static SaveGame parse(const std::vector<unsigned char>& bytes);

  static uint32_t checksum(const SaveData& data);
  // The level block alone (the cloud save file carries it without size and checksum).
  static void write_data(std::vector<unsigned char>& out, const SaveData& data);
  static void write_fields(std::vector<unsigned char>& out, const SaveField& field);
  // Their readers, from exactly data_size and fields_size bytes; "save corrupted" when a switch
  // byte is neither 0 nor 1. The board bytes are left to the caller.
  static SaveData read_data(const unsigned char* bytes);
  static SaveField read_fields(const unsigned char* bytes);
};
