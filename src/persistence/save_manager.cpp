/*
 * Turns one game in progress into a byte record and back, and looks after the single file that
 * holds it. Writing goes from save_game() through save() and serialize() to the file. Reading goes
 * from load() through read_file() and parse(), and read_game() adds the value tests of is_valid().
 * No game is kept between calls: check_for_save(), got_moves() and can_get_moves() read the file
 * anew, and a damaged one is deleted on the way. Scrambling exists only in the file, since parse()
 * hands the board back as plain text.
 */
#include "persistence/save_manager.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/platform/file_utils.h"
#include "persistence/scrambling.h"

namespace {

// read_game() tells a damaged file from a missing one by comparing with this text, so a throw for
// bad bytes has to use it.
constexpr const char* kCorrupted = "save corrupted";

// Appends little-endian values. It has the same field calls as Reader, so the one field list in
// transfer_* below both writes a record and reads it back, and the two cannot drift apart.
class Writer {
 public:
  explicit Writer(std::vector<unsigned char>& out) : out_(out) {}

  void field(bool v) { out_.push_back(v ? 1 : 0); }
  void field(int16_t v) { put(static_cast<uint16_t>(v), 2); }
  void field(int32_t v) { put(static_cast<uint32_t>(v), 4); }
  void field(int64_t v) { put(static_cast<uint64_t>(v), 8); }
  void field(uint64_t v) { put(v, 8); }
  void field(float v) {
    // Copying the bits keeps the value exact, NaN included, and lets put() fix the byte order as
    // it does for integers.
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put(bits, 4);
  }
  void u32(uint32_t v) { put(v, 4); }
  void padding(std::size_t n) { out_.insert(out_.end(), n, 0); }
  // The spare half-word after the revive count is always written as zero.
  void reserved(int16_t) { padding(2); }

 private:
  void put(uint64_t v, int bytes) {
    // Shifting makes the lowest byte come first on any processor: 272 (0x110) in four bytes
    // becomes 10 01 00 00.
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
  std::vector<unsigned char>& out_;
};

// Reads little-endian values from a span; running past its end is corruption.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  // A switch byte must be 0 or 1; anything else is damage, not a truth value.
  void field(bool& v) {
    uint8_t byte = take(1)[0];
    if (byte > 1) throw std::runtime_error(kCorrupted);
    v = byte == 1;
  }
  void field(int16_t& v) { v = static_cast<int16_t>(get(2)); }
  void field(int32_t& v) { v = static_cast<int32_t>(get(4)); }
  void field(int64_t& v) { v = static_cast<int64_t>(get(8)); }
  void field(uint64_t& v) { v = get(8); }
  void field(float& v) {
    uint32_t bits = static_cast<uint32_t>(get(4));
    std::memcpy(&v, &bits, sizeof v);
  }
  uint32_t u32() { return static_cast<uint32_t>(get(4)); }
  // The skipped bytes are not examined, but they must exist: a record that ends inside a gap is
  // refused by take().
  void padding(std::size_t n) { take(n); }
  void reserved(int16_t& v) { field(v); }
  const unsigned char* take(std::size_t n) {
    // offset_ never passes size_, so the subtraction cannot wrap, while offset_ + n could for a
    // huge n.
    if (n > size_ - offset_) throw std::runtime_error(kCorrupted);
    const unsigned char* p = data_ + offset_;
    offset_ += n;
    return p;
  }

 private:
  uint64_t get(int bytes) {
    const unsigned char* p = take(static_cast<std::size_t>(bytes));
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
  }
  const unsigned char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

// The level block in file order. Data is const when writing and mutable when reading.
template <typename Io, typename Data>
void transfer_data(Io& io, Data& data) {
  auto& s = data.score_save;
  io.field(s.types_grow);
  io.padding(3);
  io.field(s.number_of_types);
  io.field(s.multiplier);
  io.field(s.swaps_left);
  io.field(s.score);
  io.field(s.naked_score);
  io.field(s.swapped);
  io.field(s.destroyed);

  auto& b = data.level_bools;
  // The order of this list is the file format. Moving an entry would load old files with the
  // switches exchanged, and no size test would notice.
  for (auto* flag :
       {&b.top_visible, &b.swapping_unlocked, &b.timer, &b.fixed_time, &b.swap_limit,
        &b.reward_swaps_enabled, &b.specials_enabled, &b.demo, &b.horizontal_checking,
        &b.vertical_checking, &b.major_diagonal_checking, &b.minor_diagonal_checking}) {
    io.field(*flag);
  }

  auto& d = data.level_data;
  for (auto* value : {&d.mode, &d.blocks_to_break, &d.swapping_mode, &d.number_of_types, &d.width,
                      &d.height, &d.timer_time}) {
    io.field(*value);
  }
  io.field(d.time_left);
  io.field(d.swaps);
  io.field(d.elapsed_seconds);
  io.field(d.revive_count);
  io.reserved(d.reserved);
  io.field(d.stage);

  // The block is 112 bytes and ends with the 8-byte generator state, so this gap fills bytes 100
  // to 103 and the state starts at 104.
  io.padding(4);
  io.field(data.random_state);
}

// The board's shape and rules, in file order; the board bytes follow them.
template <typename Io, typename Field>
void transfer_field(Io& io, Field& field) {
  // These fields add up to fields_size: 1 switch and 3 bytes of padding, three 4-byte numbers, 4
  // switches and the line length give 4 + 12 + 4 + 4 = 24.
  io.field(field.encoded);
  io.padding(3);
  io.field(field.columns);
  io.field(field.visible_rows);
  io.field(field.grid_rows);
  for (auto& on : field.line_checking) io.field(on);
  io.field(field.line_length);
}

// Truncation toward zero that stays defined for every float: NaN counts as 0 and values beyond
// the 32-bit range saturate. load() refuses non-finite times before this is reached.
int32_t truncate_to_int32(float value) {
  if (std::isnan(value)) return 0;
  // The float here is exactly 2^31, the first value too large for the result, hence >=. The lower
  // limit -2^31 still fits, hence < in the next test. Without these tests the cast would be
  // undefined for such values.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Applies to the plain board text; scrambled bytes would mostly fail it, so a board must be
// decoded before is_valid() sees it.
bool is_allowed_board_byte(char c) {
  return c == 0 || (c >= 'a' && c <= 'i') || (c >= '1' && c <= '5');
}

std::vector<unsigned char> read_file(const std::string& path) {
  auto& files = engine::FileUtils::getInstance();
  long long size = files.getFileSize(path);
  if (size < 0) throw std::runtime_error("no save file");
  // The size is tested before reading, so an oversized file never gets loaded into memory. It is
  // removed here because load() calls this function outside its try block and would not delete it.
  if (static_cast<unsigned long long>(size) >
      SaveManager::header_size + SaveManager::max_board_bytes) {
    files.removeFile(path);
    throw std::runtime_error(kCorrupted);
  }
  auto bytes = files.getDataFromFile(path);
  if (!bytes) throw std::runtime_error("no save file");
  return std::move(*bytes);
}

}  // namespace

std::string SaveManager::file_path() {
  return engine::FileUtils::getInstance().getWritablePath() + file_name;
}

// Works in unsigned arithmetic, so sums wrap instead of overflowing. With timer on, height 8 and
// width 8, p is 9 and q is 9 ^ 8 = 1. A timer_time of 60 and time_left of 0.5 give r = 30, and q ^
// r = 31. With fixed_time off and reward_swaps_enabled on, the result is 32. Changing any step
// makes existing files read as corrupted.
uint32_t SaveManager::checksum(const SaveData& data) {
  const LevelData& d = data.level_data;
  const LevelBools& b = data.level_bools;
  uint32_t p = static_cast<uint32_t>(b.timer) + static_cast<uint32_t>(d.height);
  uint32_t q = p ^ static_cast<uint32_t>(d.width);
  uint32_t r =
      static_cast<uint32_t>(truncate_to_int32(static_cast<float>(d.timer_time) * d.time_left));
  return static_cast<uint32_t>(b.fixed_time) + static_cast<uint32_t>(b.reward_swaps_enabled) +
         (q ^ r);
}

void SaveManager::write_data(std::vector<unsigned char>& out, const SaveData& data) {
  Writer writer(out);
  transfer_data(writer, data);
}

void SaveManager::write_fields(std::vector<unsigned char>& out, const SaveField& field) {
  Writer writer(out);
  transfer_field(writer, field);
}

SaveData SaveManager::read_data(const unsigned char* bytes) {
  Reader reader(bytes, data_size);
  SaveData data;
  transfer_data(reader, data);
  return data;
}

SaveField SaveManager::read_fields(const unsigned char* bytes) {
  Reader reader(bytes, fields_size);
  SaveField field;
  transfer_field(reader, field);
  return field;
}

std::vector<unsigned char> SaveManager::serialize(const SaveGame& game) {
  std::vector<unsigned char> out;
  out.reserve(header_size + game.field.board.size());
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge number.
  // The stored size comes from the shape and not from the board text, so a board of another length
  // yields a record that parse() refuses. For 8 columns and 16 grid rows it is 128 + 144 = 272.
  const uint64_t cells = static_cast<uint64_t>(std::max(game.field.columns, 0)) *
                         static_cast<uint64_t>(std::max(game.field.grid_rows, 0));
  Writer writer(out);
  writer.u32(static_cast<uint32_t>(cells + header_size));
  writer.u32(checksum(game.data));
  transfer_data(writer, game.data);
  transfer_field(writer, game.field);
  out.insert(out.end(), game.field.board.begin(), game.field.board.end());
  return out;
}

SaveGame SaveManager::parse(const std::vector<unsigned char>& bytes) {
  Reader in(bytes.data(), bytes.size());
  // With fewer than four bytes there is no size to read; -1 then matches no real length and the
  // record is refused below.
  const int64_t stored_size = bytes.size() >= 4 ? static_cast<int64_t>(in.u32()) : -1;
  if (stored_size != static_cast<int64_t>(bytes.size())) throw std::runtime_error(kCorrupted);

  SaveGame game;
  const uint32_t stored_checksum = in.u32();
  transfer_data(in, game.data);
  // The checksum turns time_left into an integer, which only means something for finite times.
  const LevelData& level = game.data.level_data;
  if (!std::isfinite(level.time_left) || !std::isfinite(level.elapsed_seconds)) {
    throw std::runtime_error(kCorrupted);
  }
  if (checksum(game.data) != stored_checksum) throw std::runtime_error(kCorrupted);

  SaveField& field = game.field;
  transfer_field(in, field);

  // The shape decides how many bytes follow; check it before anything is allocated.
  if (field.columns <= 0 || field.visible_rows <= 0 ||
      field.grid_rows != 2LL * field.visible_rows) {
    throw std::runtime_error(kCorrupted);
  }
  // Both factors are positive 32-bit values by now, so the 64-bit product cannot overflow. An 8 by
  // 8 visible board has 16 grid rows and 128 cells, which calls for a file of 272 bytes.
  const uint64_t cells =
      static_cast<uint64_t>(field.columns) * static_cast<uint64_t>(field.grid_rows);
  if (cells > max_board_bytes || cells + header_size != bytes.size()) {
    throw std::runtime_error(kCorrupted);
  }
  const unsigned char* board = in.take(cells);
  field.board.assign(reinterpret_cast<const char*>(board), cells);
  // The flag is cleared together with the decoding. Were it left set, save_game() would skip
  // scrambling and write plain text marked as scrambled.
  if (field.encoded) {
    decode_string(field.board);
    field.encoded = false;
  }
  return game;
}

bool SaveManager::save_game(SaveGame game) {
  // Scrambling is a XOR, so a second pass would undo the first; the flag prevents that. The record
  // was passed by value, which leaves the caller's board readable.
  if (game.data.level_data.mode == 2 && !game.field.encoded) {
    encode_string(game.field.board);
    game.field.encoded = true;
  }
  return save(game);
}

bool SaveManager::save(const SaveGame& game) {
  return engine::FileUtils::getInstance().writeDataToFile(serialize(game), file_path());
}

SaveGame SaveManager::load() {
  const std::string path = file_path();
  std::vector<unsigned char> bytes = read_file(path);
  try {
    return parse(bytes);
  } catch (const std::runtime_error&) {
    // A damaged file is reported once and never retried.
    delete_file();
    // Rethrows the same exception, so its text still reaches read_game().
    throw;
  }
}

SaveLoad SaveManager::read_game() {
  SaveLoad result;
  try {
    result.game = load();
  } catch (const std::runtime_error& error) {
    // Any text other than kCorrupted counts as missing. In both cases load() has already done
    // whatever deleting is due.
    result.refusal =
        std::string(error.what()) == kCorrupted ? SaveRefusal::damaged : SaveRefusal::missing;
    result.reason = error.what();
    return result;
  }
  if (!check_save(*result.game)) {
    // Refused like a damaged file: deleted, so it is reported once and never retried.
    delete_file();
    // Dropping the record keeps the rule that game holds a value exactly when refusal is none.
    result.game.reset();
    result.refusal = SaveRefusal::invalid;
    result.reason = "save invalid";
  }
  return result;
}

bool SaveManager::file_exists() {
  return engine::FileUtils::getInstance().isFileExist(file_path());
}

void SaveManager::delete_file() { engine::FileUtils::getInstance().removeFile(file_path()); }

void SaveManager::delete_save() { delete_file(); }

bool SaveManager::check_save(const SaveGame& game) {
  if (is_valid(game)) return true;
  delete_file();
  return false;
}

bool SaveManager::is_valid(const SaveGame& game) {
  const SaveField& field = game.field;
  const SaveData& data = game.data;
  bool board_ok = true;
  // An empty board passes this loop untouched; the shape test below is what refuses it.
  for (char c : field.board) board_ok = board_ok && is_allowed_board_byte(c);
  const bool shape_ok =
      !field.board.empty() && field.columns > 0 && field.grid_rows > 0 &&
      static_cast<uint64_t>(field.board.size()) ==
          static_cast<uint64_t>(field.columns) * static_cast<uint64_t>(field.grid_rows);
  // A value of -1 in the mode, the type count or the generator state refuses the game, as does a
  // demo level.
  const int types = data.score_save.number_of_types;
  const bool data_ok = data.level_data.mode != -1 && types != -1 && types <= 9 &&
                       data.random_state != -1 && !data.level_bools.demo;
  return board_ok && shape_ok && data_ok;
}

// A valid game with no swaps left answers false but keeps its file; a damaged or invalid one loses
// it in read_game().
bool SaveManager::check_for_save() {
  const SaveLoad loaded = read_game();
  return loaded.game && loaded.game->data.score_save.swaps_left > 0;
}

bool SaveManager::got_moves() {
  try {
    SaveGame game = load();
    // The sum is computed as int and narrowed back to the 16 bits the record has for it.
    game.data.level_data.revive_count = static_cast<int16_t>(game.data.level_data.revive_count + 1);
    // Has to go through save_game() and not save(), because load() returned a plain board that
    // needs scrambling again in mode 2.
    return save_game(std::move(game));
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool SaveManager::can_get_moves() {
  try {
    // Counts 0 and 1 pass. Starting from 0, got_moves() can therefore raise the count twice, to 2,
    // before this answers false.
    return load().data.level_data.revive_count <= 1;
  } catch (const std::runtime_error&) {
    return false;
  }
}
