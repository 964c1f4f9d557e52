#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/json_wrapper.h"
#include "persistence/save_game.h"

// The documents the cloud file carries that belong to managers above this layer (achievements
// and store data), and how those managers are rebuilt once a load has replaced their files.
// Start-up connects them (connect_cloud_save in progress/); until then the cloud file refuses to
// run, rather than carrying empty documents that would wipe the player's coins.
struct CloudSaveHooks {
  static std::function<JsonWrapper*()> achievements;
  static std::function<JsonWrapper*()> store_data;
  static std::function<void()> rebuild_managers;

  static bool connected();
  static void reset();
};

// Reads the cloud file's bytes; running past their end is damage to the file.
class CloudReader {
 public:
  CloudReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  // The next n bytes; throws "cloud file damaged: <what> cut short" when fewer remain.
  const unsigned char* take(std::size_t n, const char* what);
  uint32_t u32(const char* what);
  std::size_t remaining() const { return size_ - offset_; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

// One packing of everything the player owns into "cloudsave", so the host activity can carry it
// to the platform's cloud storage and back: the saved game without its size and checksum, the
// achievement, preference and store documents as compact JSON, and the key-value store's file.
class CloudSave {
 public:
  static const std::string path;
  static std::string file_path();
  // The largest file a reader looks at: a board at the saved game's limit and four parts at the
  // JSON limit, with their length fields.
  static std::size_t max_file_bytes();

  uint8_t has_saved_game = 1;
  SaveGame saved_game;
  // Whether the saved game passed the checks of "saveGame.bin"; one that did not is not applied.
  bool saved_game_valid = true;
  JsonWrapper achievements;
  JsonWrapper preferences;
  JsonWrapper store_data;
  // A document that did not parse is not applied: the device keeps its own.
  bool achievements_parsed = true;
  bool preferences_parsed = true;
  bool store_data_parsed = true;
  std::string user_defaults;

  // Copies the current state into the record: a saved game only when it loads and is valid, the
  // key-value store flushed first so its file holds the latest progress.
  void fill();
  // Applies the record, then rebuilds the managers from the restored files. Parts that were
  // skipped keep what the device has. False when a file could not be written.
  bool set() const;

  std::vector<unsigned char> serialize() const;
  // Reads a whole cloud file, checking every length against the bytes that remain before it is
  // used; any structural fault throws "cloud file damaged: ..." and nothing of the file is kept.
  static CloudSave parse(const std::vector<unsigned char>& bytes);

  static void write_string(std::vector<unsigned char>& out, std::string_view text);
  // A length above `limit` or above the bytes that remain is damage, found before any copy.
  static std::string read_string(CloudReader& in, const char* what,
                                 std::size_t limit = JsonWrapper::kMaxBytes);
  static void write_json(std::vector<unsigned char>& out, const JsonWrapper& wrapper);
  // False, with the wrapper as it was, when the text does not parse; a text over the size or
  // depth limit of every JSON file is damage to the cloud file.
  static bool read_json(CloudReader& in, JsonWrapper& wrapper, const char* what);
  void write_save_game(std::vector<unsigned char>& out) const;
  void read_save_game(CloudReader& in);
  void write_user_defaults(std::vector<unsigned char>& out) const;
  void read_user_defaults(CloudReader& in);
};
