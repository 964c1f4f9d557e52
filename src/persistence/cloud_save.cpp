/*
 * Packs the saved game, three JSON documents and the key-value store's file into one run of bytes,
 * and unpacks it again. On the way out fill() copies the live state into a record and serialize()
 * writes it; on the way in parse() builds a record from the bytes and set() writes it over the
 * live state. The parts carry no tags, so the readers and writers must keep the same order and
 * widths. Structural damage throws from parse() before anything live is touched, while a
 * well-framed but unusable part is skipped by set(). Both fill() and set() call the hooks, which
 * must be connected first.
 */
#include "persistence/cloud_save.h"

#include <stdexcept>

#include "engine/platform/file_utils.h"
#include "engine/platform/json_reader.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "persistence/preference_manager.h"
#include "persistence/save_manager.h"
#include "persistence/scrambling.h"

std::function<JsonWrapper*()> CloudSaveHooks::achievements;
std::function<JsonWrapper*()> CloudSaveHooks::store_data;
std::function<void()> CloudSaveHooks::rebuild_managers;

bool CloudSaveHooks::connected() { return achievements && store_data && rebuild_managers; }

// Once the hooks are empty, connected() is false and CloudSaveManager throws instead of calling
// them.
void CloudSaveHooks::reset() {
  achievements = nullptr;
  store_data = nullptr;
  rebuild_managers = nullptr;
}

namespace {

[[noreturn]] void damaged(const std::string& what) {
  throw std::runtime_error("cloud file damaged: " + what);
}

// Lowest byte first, whatever the machine's own byte order, to match CloudReader::u32(): 258 goes
// out as 2, 1, 0, 0.
void put_u32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The JSON limits are structural: a part that breaks them is not a document this game wrote.
void check_json_limits(std::string_view text, const char* what) {
  if (text.size() > JsonWrapper::kMaxBytes) damaged(std::string(what) + " too large");
  if (engine::jsonTooDeep(text, JsonWrapper::kMaxDepth)) {
    damaged(std::string(what) + " nested too deeply");
  }
}

}  // namespace

const unsigned char* CloudReader::take(std::size_t n, const char* what) {
  // Comparing with the remainder, not adding n to the offset, keeps a huge length from wrapping
  // past the check. The returned pointer looks into the caller's buffer and lives only as long as
  // that does.
  if (n > remaining()) damaged(std::string(what) + " cut short");
  const unsigned char* p = data_ + offset_;
  offset_ += n;
  return p;
}

uint32_t CloudReader::u32(const char* what) {
  const unsigned char* p = take(4, what);
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

const std::string CloudSave::path = "cloudsave";

std::string CloudSave::file_path() {
  return engine::FileUtils::getInstance().getWritablePath() + path;
}

std::size_t CloudSave::max_file_bytes() {
  // The terms follow the order of serialize(): the flag byte, the game's two fixed blocks, the
  // board, then four length-prefixed texts. A new part has to be added here too, or
  // CloudSaveManager::load() could refuse a file that save() wrote.
  return 1 + SaveManager::data_size + SaveManager::fields_size + SaveManager::max_board_bytes +
         4 * (4 + JsonWrapper::kMaxBytes);
}

void CloudSave::write_string(std::vector<unsigned char>& out, std::string_view text) {
  put_u32(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

std::string CloudSave::read_string(CloudReader& in, const char* what, std::size_t limit) {
  const uint32_t length = in.u32(what);
  if (length > limit) damaged(std::string(what) + " too large");
  // take() checks the length against what remains before a byte is copied.
  const unsigned char* bytes = in.take(length, what);
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

void CloudSave::write_json(std::vector<unsigned char>& out, const JsonWrapper& wrapper) {
  // A text member that is not UTF-8 cannot be dumped as it is; it travels with replacement marks.
  write_string(out, wrapper.get_document().dump(-1, ' ', false, json::error_handler_t::replace));
}

bool CloudSave::read_json(CloudReader& in, JsonWrapper& wrapper, const char* what) {
  // The text is consumed before it is parsed, so the reader already stands at the next part when
  // false is returned.
  const std::string text = read_string(in, what);
  check_json_limits(text, what);
  std::optional<json> parsed = JsonWrapper::parse(text);
  if (!parsed) {
    engine::log("cloud file: the %s are not JSON and are left as they are", what);
    return false;
  }
  wrapper.get_document() = std::move(*parsed);
  return true;
}

void CloudSave::write_save_game(std::vector<unsigned char>& out) const {
  // The flag byte is written even without a game; a 0 tells read_save_game() that the JSON parts
  // follow directly.
  out.push_back(has_saved_game);
  if (has_saved_game != 1) return;
  // The cloud carries the board as it is, so a Championship board travels unscrambled.
  SaveField field = saved_game.field;
  if (field.encoded) {
    // Works on the local copy of the field, so the record's own board stays encoded. Clearing the
    // flag before write_fields() keeps the reader from decoding a plain board a second time.
    decode_string(field.board);
    field.encoded = false;
  }
  SaveManager::write_data(out, saved_game.data);
  SaveManager::write_fields(out, field);
  out.insert(out.end(), field.board.begin(), field.board.end());
}

void CloudSave::read_save_game(CloudReader& in) {
  has_saved_game = *in.take(1, "saved-game flag");
  if (has_saved_game > 1) damaged("saved-game flag is neither 0 nor 1");
  if (has_saved_game == 0) return;

  // Both fixed blocks are taken before either is interpreted, which leaves the reader at the board
  // whatever they hold.
  const unsigned char* data = in.take(SaveManager::data_size, "saved game");
  const unsigned char* fields = in.take(SaveManager::fields_size, "saved game");
  try {
    saved_game.field = SaveManager::read_fields(fields);
  } catch (const std::runtime_error&) {
    // Without readable fields the board's length is unknown and the later parts cannot be found,
    // so this fails the whole file and not just the game.
    damaged("saved game's board fields");
  }
  SaveField& field = saved_game.field;
  // The shape decides how many bytes follow; check it before anything is allocated.
  if (field.columns <= 0 || field.visible_rows <= 0 ||
      field.grid_rows != 2LL * field.visible_rows) {
    damaged("saved game's board shape");
  }
  // Widened to 64 bits before multiplying, so large dimensions cannot wrap to a small count. With
  // 8 columns and 8 visible rows, grid_rows must be 16 and 128 board bytes follow.
  const uint64_t cells =
      static_cast<uint64_t>(field.columns) * static_cast<uint64_t>(field.grid_rows);
  if (cells > SaveManager::max_board_bytes) damaged("saved game's board too large");
  const unsigned char* board = in.take(static_cast<std::size_t>(cells), "saved game's board");
  field.board.assign(reinterpret_cast<const char*>(board), static_cast<std::size_t>(cells));
  if (field.encoded) {
    decode_string(field.board);
    field.encoded = false;
  }

  // The level block and the board pass the checks "saveGame.bin" passes when it is read back
  // with a fresh checksum; a game that fails them is left out, the rest of the file still counts.
  try {
    saved_game.data = SaveManager::read_data(data);
    // The parsed result is dropped; the round trip is run for the exceptions it throws on a bad
    // game. All of the game's bytes are consumed by now, so a failure here only clears the flag
    // and parse() goes on with the achievements.
    SaveManager::parse(SaveManager::serialize(saved_game));
    saved_game_valid = SaveManager::is_valid(saved_game);
  } catch (const std::runtime_error&) {
    saved_game_valid = false;
  }
}

void CloudSave::write_user_defaults(std::vector<unsigned char>& out) const {
  write_string(out, user_defaults);
}

void CloudSave::read_user_defaults(CloudReader& in) {
  user_defaults = read_string(in, "user defaults");
  // Only size and depth are checked here. Whether the text is a JSON object is decided in set(),
  // which leaves the store alone if it is not.
  check_json_limits(user_defaults, "user defaults");
}

std::vector<unsigned char> CloudSave::serialize() const {
  std::vector<unsigned char> out;
  write_save_game(out);
  write_json(out, achievements);
  write_json(out, preferences);
  write_json(out, store_data);
  write_user_defaults(out);
  return out;
}

// The calls must run in the order serialize() writes the parts. The record copies what it needs,
// so the bytes may be freed afterwards.
CloudSave CloudSave::parse(const std::vector<unsigned char>& bytes) {
  CloudReader in(bytes.data(), bytes.size());
  CloudSave record;
  record.read_save_game(in);
  record.achievements_parsed = read_json(in, record.achievements, "achievements");
  record.preferences_parsed = read_json(in, record.preferences, "preferences");
  record.store_data_parsed = read_json(in, record.store_data, "store data");
  record.read_user_defaults(in);
  // Leftover bytes mean that the lengths and the content disagree, so the file is rejected even
  // though each part could be read.
  if (in.remaining() != 0) damaged("bytes after the last part");
  return record;
}

void CloudSave::fill() {
  // Cleared first and raised only after a valid load, so an exception from load() leaves the
  // record marked as having no game.
  has_saved_game = 0;
  try {
    SaveGame game = SaveManager::load();
    if (SaveManager::is_valid(game)) {
      saved_game = std::move(game);
      has_saved_game = 1;
    }
  } catch (const std::runtime_error&) {
    // "no save file" or "save corrupted": the record carries no game.
  }
  achievements = *CloudSaveHooks::achievements();
  preferences = PreferenceManager::get_instance()->get_stored();
  store_data = *CloudSaveHooks::store_data();

  // Progress lives in memory until a flush; copy the file only once it holds the latest values.
  engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
  store.flush();
  // Stays empty when the store has no file yet or it cannot be read.
  user_defaults.clear();
  if (store.fileExists()) {
    user_defaults = engine::FileUtils::getInstance()
                        .getStringFromFile(store.getFilePath())
                        .value_or(std::string());
  }
}

bool CloudSave::set() const {
  bool written = true;
  if (has_saved_game == 1) {
    if (saved_game_valid) {
      // The write stands left of && so that it runs even after an earlier failure; one part that
      // cannot be written does not hold back the others.
      written = SaveManager::save(saved_game) && written;
    } else {
      engine::log("cloud file: its saved game is not one the game can resume; it is left out");
    }
  }
  struct Document {
    bool parsed;
    const JsonWrapper& from;
    JsonWrapper* to;
  };
  // Each target is the live wrapper. Only the document is handed over, so the target keeps its own
  // path and set_json() writes to that file.
  const Document documents[] = {
      {achievements_parsed, achievements, CloudSaveHooks::achievements()},
      {preferences_parsed, preferences, &PreferenceManager::get_instance()->get_stored()},
      {store_data_parsed, store_data, CloudSaveHooks::store_data()},
  };
  for (const Document& document : documents) {
    if (!document.parsed) continue;
    written = document.to->set_json(document.from.get_document().dump()) && written;
  }

  engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
  const std::optional<json> values = JsonWrapper::parse(user_defaults);
  // Checked before the write because the text replaces the store's file as it stands.
  if (values && values->is_object()) {
    if (engine::FileUtils::getInstance().writeStringToFile(user_defaults, store.getFilePath())) {
      // The store must not flush its old values over the restored file later.
      store.reload();
    } else {
      written = false;
    }
  } else if (!user_defaults.empty()) {
    engine::log("cloud file: the user defaults are not a JSON object and are left as they are");
  }

  // The preferences were restored through the live instance above, so it may go only now; the next
  // get_instance() reads the restored file. This and the rebuild run even when a write failed,
  // since other parts may have been replaced.
  PreferenceManager::destroy_instance();
  CloudSaveHooks::rebuild_managers();
  return written;
}
