#include "persistence/save_manager.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/platform/file_utils.h"
#include "persistence/scrambling.h"

namespace {

constexpr const char* kCorrupted = "save corrupted";

void put_u8(std::vector<unsigned char>& out, uint8_t v) { out.push_back(v); }

void put_u16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void put_u32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_u64(std::vector<unsigned char>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_i32(std::vector<unsigned char>& out, int32_t v) { put_u32(out, static_cast<uint32_t>(v)); }

void put_f32(std::vector<unsigned char>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  put_u32(out, bits);
}

void put_zeros(std::vector<unsigned char>& out, std::size_t n) { out.insert(out.end(), n, 0); }

// Reads little-endian values from a span whose length the caller has already checked.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  uint8_t u8() { return take(1)[0]; }
  uint16_t u16() {
    const unsigned char* p = take(2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  uint32_t u32() {
    const unsigned char* p = take(4);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  uint64_t u64() {
    uint64_t low = u32();
    uint64_t high = u32();
    return low | (high << 32);
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  float f32() {
    uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // A switch byte must be 0 or 1; anything else is damage, not a truth value.
  bool flag() {
    uint8_t v = u8();
    if (v > 1) throw std::runtime_error(kCorrupted);
    return v == 1;
  }
  void skip(std::size_t n) { take(n); }
  const unsigned char* take(std::size_t n) {
    if (n > size_ - offset_) throw std::runtime_error(kCorrupted);
    const unsigned char* p = data_ + offset_;
    offset_ += n;
    return p;
  }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

ScoreSave read_score(Reader& in) {
  ScoreSave s;
  s.types_grow = in.flag();
  in.skip(3);
  s.number_of_types = in.i32();
  s.multiplier = in.i32();
  s.swaps_left = in.i32();
  s.score = in.u64();
  s.naked_score = in.u64();
  s.swapped = in.i32();
  s.destroyed = in.i32();
  return s;
}

LevelBools read_bools(Reader& in) {
  LevelBools b;
  for (bool* flag :
       {&b.top_visible, &b.swapping_unlocked, &b.timer, &b.fixed_time, &b.swap_limit,
        &b.reward_swaps_enabled, &b.specials_enabled, &b.demo, &b.horizontal_checking,
        &b.vertical_checking, &b.major_diagonal_checking, &b.minor_diagonal_checking}) {
    *flag = in.flag();
  }
  return b;
}

LevelData read_level(Reader& in) {
  LevelData d;
  d.mode = in.i32();
  d.blocks_to_break = in.i32();
  d.swapping_mode = in.i32();
  d.number_of_types = in.i32();
  d.width = in.i32();
  d.height = in.i32();
  d.timer_time = in.i32();
  d.time_left = in.f32();
  d.swaps = in.i32();
  d.elapsed_seconds = in.f32();
  d.revive_count = static_cast<int16_t>(in.u16());
  d.reserved = static_cast<int16_t>(in.u16());
  d.stage = in.i32();
  return d;
}

SaveData read_data(Reader& in) {
  SaveData data;
  data.score_save = read_score(in);
  data.level_bools = read_bools(in);
  data.level_data = read_level(in);
  in.skip(4);
  data.random_state = static_cast<int64_t>(in.u64());
  return data;
}

// Truncation toward zero that stays defined for every float: NaN counts as 0 and values beyond
// the 32-bit range saturate. load() refuses non-finite times before this is reached.
int32_t truncate_to_int32(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool is_allowed_board_byte(char c) {
  return c == 0 || (c >= 'a' && c <= 'i') || (c >= '1' && c <= '5');
}

std::vector<unsigned char> read_file(const std::string& path) {
  auto& files = engine::FileUtils::getInstance();
  long long size = files.getFileSize(path);
  if (size < 0) throw std::runtime_error("no save file");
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
  const ScoreSave& s = data.score_save;
  put_u8(out, s.types_grow ? 1 : 0);
  put_zeros(out, 3);
  put_i32(out, s.number_of_types);
  put_i32(out, s.multiplier);
  put_i32(out, s.swaps_left);
  put_u64(out, s.score);
  put_u64(out, s.naked_score);
  put_i32(out, s.swapped);
  put_i32(out, s.destroyed);

  const LevelBools& b = data.level_bools;
  for (bool flag : {b.top_visible, b.swapping_unlocked, b.timer, b.fixed_time, b.swap_limit,
                    b.reward_swaps_enabled, b.specials_enabled, b.demo, b.horizontal_checking,
                    b.vertical_checking, b.major_diagonal_checking, b.minor_diagonal_checking}) {
    put_u8(out, flag ? 1 : 0);
  }

  const LevelData& d = data.level_data;
  put_i32(out, d.mode);
  put_i32(out, d.blocks_to_break);
  put_i32(out, d.swapping_mode);
  put_i32(out, d.number_of_types);
  put_i32(out, d.width);
  put_i32(out, d.height);
  put_i32(out, d.timer_time);
  put_f32(out, d.time_left);
  put_i32(out, d.swaps);
  put_f32(out, d.elapsed_seconds);
  put_u16(out, static_cast<uint16_t>(d.revive_count));
  put_zeros(out, 2);
  put_i32(out, d.stage);

  put_zeros(out, 4);
  put_u64(out, static_cast<uint64_t>(data.random_state));
}

void SaveManager::write_fields(std::vector<unsigned char>& out, const SaveField& field) {
  put_u8(out, field.encoded ? 1 : 0);
  put_zeros(out, 3);
  put_i32(out, field.columns);
  put_i32(out, field.visible_rows);
  put_i32(out, field.grid_rows);
  for (bool on : field.line_checking) put_u8(out, on ? 1 : 0);
  put_i32(out, field.line_length);
}

std::vector<unsigned char> SaveManager::serialize(const SaveGame& game) {
  std::vector<unsigned char> out;
  out.reserve(header_size + game.field.board.size());
  const uint64_t cells = static_cast<uint64_t>(std::max(game.field.columns, 0)) *
                         static_cast<uint64_t>(std::max(game.field.grid_rows, 0));
  put_u32(out, static_cast<uint32_t>(cells + header_size));
  put_u32(out, checksum(game.data));
  write_data(out, game.data);
  write_fields(out, game.field);
  out.insert(out.end(), game.field.board.begin(), game.field.board.end());
  return out;
}

SaveGame SaveManager::parse(const std::vector<unsigned char>& bytes) {
  Reader in(bytes.data(), bytes.size());
  const int64_t stored_size = bytes.size() >= 4 ? static_cast<int64_t>(in.u32()) : -1;
  if (stored_size != static_cast<int64_t>(bytes.size())) throw std::runtime_error(kCorrupted);

  SaveGame game;
  const uint32_t stored_checksum = in.u32();
  game.data = read_data(in);
  // The checksum turns time_left into an integer, which only means something for finite times.
  const LevelData& level = game.data.level_data;
  if (!std::isfinite(level.time_left) || !std::isfinite(level.elapsed_seconds)) {
    throw std::runtime_error(kCorrupted);
  }
  if (checksum(game.data) != stored_checksum) throw std::runtime_error(kCorrupted);

  SaveField& field = game.field;
  field.encoded = in.flag();
  in.skip(3);
  field.columns = in.i32();
  field.visible_rows = in.i32();
  field.grid_rows = in.i32();
  for (bool& on : field.line_checking) on = in.flag();
  field.line_length = in.i32();

  // The shape decides how many bytes follow; check it before anything is allocated.
  if (field.columns <= 0 || field.visible_rows <= 0 ||
      field.grid_rows != 2LL * field.visible_rows) {
    throw std::runtime_error(kCorrupted);
  }
  const uint64_t cells =
      static_cast<uint64_t>(field.columns) * static_cast<uint64_t>(field.grid_rows);
  if (cells > max_board_bytes || cells + header_size != bytes.size()) {
    throw std::runtime_error(kCorrupted);
  }
  const unsigned char* board = in.take(cells);
  field.board.assign(reinterpret_cast<const char*>(board), cells);
  if (field.encoded) {
    decode_string(field.board);
    field.encoded = false;
  }
  return game;
}

void SaveManager::save_game(SaveGame game) {
  if (game.data.level_data.mode == 2 && !game.field.encoded) {
    encode_string(game.field.board);
    game.field.encoded = true;
  }
  save(game);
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
    throw;
  }
}

bool SaveManager::file_exists() {
  return engine::FileUtils::getInstance().isFileExist(file_path());
}

void SaveManager::delete_file() { engine::FileUtils::getInstance().removeFile(file_path()); }

void SaveManager::delete_save() { delete_file(); }

bool SaveManager::check_save(const SaveGame& game) {
  const SaveField& field = game.field;
  const SaveData& data = game.data;
  bool board_ok = true;
  for (char c : field.board) board_ok = board_ok && is_allowed_board_byte(c);
  const bool shape_ok =
      !field.board.empty() && field.columns > 0 && field.grid_rows > 0 &&
      static_cast<uint64_t>(field.board.size()) ==
          static_cast<uint64_t>(field.columns) * static_cast<uint64_t>(field.grid_rows);
  const int types = data.score_save.number_of_types;
  const bool data_ok = data.level_data.mode != -1 && types != -1 && types <= 9 &&
                       data.random_state != -1 && !data.level_bools.demo;
  if (board_ok && shape_ok && data_ok) return true;
  delete_file();
  return false;
}

bool SaveManager::check_for_save() {
  try {
    SaveGame game = load();
    return check_save(game) && game.data.score_save.swaps_left > 0;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void SaveManager::got_moves() {
  try {
    SaveGame game = load();
    game.data.level_data.revive_count = static_cast<int16_t>(game.data.level_data.revive_count + 1);
    save_game(std::move(game));
  } catch (const std::runtime_error&) {
  }
}

bool SaveManager::can_get_moves() {
  try {
    return load().data.level_data.revive_count <= 1;
  } catch (const std::runtime_error&) {
    return false;
  }
}
