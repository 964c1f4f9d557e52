/*
 * Builds a known game in memory, passes it through SaveManager as bytes or as saveGame.bin, and
 * checks the layout, the checksum and the handling of damaged input. A file is a 144-byte header
 * followed by one byte per board cell. Refusal has two stages: load() throws on a broken structure
 * or checksum, and check_save() then judges the values of a game that did load. Both delete the
 * file they refuse, so tests that loop over bad inputs write it again on each pass.
 */
#include "persistence/save_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include "persistence/scrambling.h"
#include "support/writable_dir_test.h"

namespace {

// A 6 x 9 Standard game in the middle of play.
SaveGame sample_game(int mode = 1) {
  // The values are chosen to show mistakes: both scores need more than 32 bits, and most numbers
  // differ from each other, so swapped fields would be noticed.
  SaveGame game;
  game.data.score_save.types_grow = true;
  game.data.score_save.number_of_types = 5;
  game.data.score_save.multiplier = 2;
  game.data.score_save.swaps_left = 7;
  game.data.score_save.score = 5000000000ULL;
  game.data.score_save.naked_score = 4000000000ULL;
  game.data.score_save.swapped = 12;
  game.data.score_save.destroyed = 140;
  game.data.level_bools.timer = true;
  game.data.level_bools.swap_limit = true;
  game.data.level_data.mode = mode;
  game.data.level_data.time_left = 7.5f;
  game.data.level_data.elapsed_seconds = 61.25f;
  game.data.level_data.stage = 3;
  game.data.random_state = 0xD80A2F17;
  game.field.columns = 6;
  game.field.visible_rows = 9;
  game.field.grid_rows = 18;
  game.field.line_length = 3;
  const char types[] = "abcdefghi12345";
  // Cycles through the 14 characters over 6 x 18 = 108 cells, which covers the visible rows and an
  // equal number of further rows.
  for (int i = 0; i < 6 * 18; ++i) game.field.board.push_back(types[i % 14]);
  // A zero byte inside the board catches code that treats it as a C string and stops at cell 100.
  game.field.board[100] = '\0';
  return game;
}

// Reads a little-endian number by starting at the highest byte: fc 00 00 00 gives 252. Without the
// unsigned char cast, a byte such as fc could be sign-extended and fill the upper bits with ones.
uint32_t u32_at(const std::string& bytes, std::size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return v;
}

// Comparing serialized bytes covers the stored fields without naming them here, so a field added
// to the format is included too.
void expect_same(const SaveGame& a, const SaveGame& b) {
  EXPECT_EQ(SaveManager::serialize(a), SaveManager::serialize(b));
  EXPECT_EQ(a.field.board, b.field.board);
}

class SaveManagerTest : public test_support::WritableDirTest {};

TEST_F(SaveManagerTest, SixByNineGameIsTwoHundredFiftyTwoBytes) {
  ASSERT_TRUE(SaveManager::save(sample_game()));
  const std::string bytes = read("saveGame.bin");
  // 144 header bytes plus 6 x 18 cells make 252.
  ASSERT_EQ(bytes.size(), 252u);
  // The size field counts the whole file, its own four bytes included.
  EXPECT_EQ(u32_at(bytes, 0), 252u);
  expect_same(SaveManager::load(), sample_game());
}

TEST_F(SaveManagerTest, FieldsSitAtTheirOffsets) {
  SaveGame game = sample_game();
  // The revive count and the line switches get distinct values here, so their bytes can be told
  // from zeros or from their neighbours.
  game.data.level_data.revive_count = 1;
  game.field.line_checking = {true, false, true, false};
  const auto bytes = SaveManager::serialize(game);
  struct Field {
    std::size_t offset;
    std::vector<unsigned char> expected;
  };
  // The game data starts at byte 8, with its switches 40 bytes in and its level data 52 bytes in;
  // the board's description starts at 120. Numbers are stored low byte first, so 5,000,000,000,
  // which is 0x12A05F200, begins 00 f2 05 2a 01.
  const Field fields[] = {
      {8, {1, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0}},  // types_grow, types, mult, swaps
      {8 + 16, {0x00, 0xf2, 0x05, 0x2a, 0x01, 0, 0, 0}},      // score 5,000,000,000
      {8 + 40, {0, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0}},         // the twelve switches
      {8 + 52, {1, 0, 0, 0, 3, 0, 0, 0}},                     // mode, blocks_to_break
      {8 + 52 + 28, {0x00, 0x00, 0xf0, 0x40}},                // time_left 7.5f
      {8 + 52 + 40, {1, 0, 0, 0, 3, 0, 0, 0}},                // revive, reserved, stage
      {8 + 100, {0, 0, 0, 0, 0x17, 0x2f, 0x0a, 0xd8, 0, 0, 0, 0}},  // padding, generator
      {120, {0, 0, 0, 0, 6, 0, 0, 0, 9, 0, 0, 0, 18, 0, 0, 0, 1, 0, 1, 0, 3, 0, 0, 0}},
      {144, {'a', 'b', 'c'}},
  };
  for (const Field& f : fields) {
    const std::vector<unsigned char> actual(bytes.begin() + f.offset,
                                            bytes.begin() + f.offset + f.expected.size());
    EXPECT_EQ(actual, f.expected) << "at offset " << f.offset;
  }
}

// In the first case 10 ^ 6 is 12, 12 ^ 75 is 71, and the two switches bring it to 73. The 75 comes
// from 7.5 seconds with a timer_time of 10.
TEST_F(SaveManagerTest, ChecksumFollowsTheTimerAndBoardFields) {
  SaveData data;
  data.level_bools.timer = true;
  data.level_bools.fixed_time = true;
  data.level_bools.reward_swaps_enabled = true;
  data.level_data.width = 6;
  data.level_data.height = 9;
  data.level_data.timer_time = 10;
  data.level_data.time_left = 7.5f;
  // ((1 + 9) ^ 6) ^ 75, plus the two switches
  EXPECT_EQ(SaveManager::checksum(data), ((10u ^ 6u) ^ 75u) + 2u);
  data.level_data.time_left = -2.9f;
  // A negative time takes part as the signed value -29, which then wraps to unsigned; the fraction
  // of the float does not survive.
  EXPECT_EQ(SaveManager::checksum(data), ((10u ^ 6u) ^ static_cast<uint32_t>(-29)) + 2u);
}

TEST_F(SaveManagerTest, ChangingCheckedFieldsBreaksTheChecksum) {
  struct Change {
    const char* name;
    std::size_t offset;
    bool breaks;
  };
  // The time_left row touches byte 31 of the level data, the float's top byte: 40 becomes 41 and
  // 7.5 turns into 30. A change in the lowest byte would be too small to alter the truncated 75.
  // Rows marked false are fields the checksum does not cover.
  const Change changes[] = {
      {"width", 8 + 52 + 16, true},       {"height", 8 + 52 + 20, true},
      {"timer_time", 8 + 52 + 24, true},  {"time_left", 8 + 52 + 31, true},
      {"timer", 8 + 40 + 2, true},        {"fixed_time", 8 + 40 + 3, true},
      {"reward_swaps", 8 + 40 + 5, true}, {"score", 8 + 16, false},
      {"swaps_left", 8 + 12, false},      {"stage", 8 + 52 + 44, false},
  };
  for (const Change& change : changes) {
    auto bytes = SaveManager::serialize(sample_game());
    // Switches flip between 0 and 1; numbers gain one in their low byte (for time_left, the
    // byte holding its exponent).
    bytes[change.offset] = bytes[change.offset] <= 1 && change.offset < 8 + 52
                               ? static_cast<unsigned char>(bytes[change.offset] ^ 1)
                               : static_cast<unsigned char>(bytes[change.offset] + 1);
    write("saveGame.bin", std::string(bytes.begin(), bytes.end()));
    if (change.breaks) {
      EXPECT_THROW(SaveManager::load(), std::runtime_error) << change.name;
      // The throw alone is not enough: the refused file must also be gone.
      EXPECT_FALSE(exists("saveGame.bin")) << change.name;
    } else {
      EXPECT_NO_THROW(SaveManager::load()) << change.name;
    }
  }
}

TEST_F(SaveManagerTest, ChampionshipBoardIsScrambledOnDisk) {
  for (int mode : {1, 2}) {
    const SaveGame game = sample_game(mode);
    SaveManager::save_game(game);
    // Byte 144 is where the board begins, so this is the board exactly as stored.
    const std::string on_disk = read("saveGame.bin").substr(144);
    EXPECT_EQ(on_disk, mode == 2 ? get_encoded_string(game.field.board) : game.field.board);
    // Byte 120 records whether the board is scrambled, which tells load() whether to undo it.
    EXPECT_EQ(read("saveGame.bin")[120], mode == 2 ? 1 : 0);
    const SaveGame loaded = SaveManager::load();
    EXPECT_EQ(loaded.field.board, game.field.board);
    // The flag describes the stored bytes only. It is cleared once the board is plain again, so a
    // later save does not mistake it for scrambled.
    EXPECT_FALSE(loaded.field.encoded);
  }
}

TEST_F(SaveManagerTest, MissingFileIsNoSaveAndNotAnError) {
  // The message is checked as well as the type, since a damaged file throws the same type with a
  // different text.
  try {
    SaveManager::load();
    FAIL() << "load of a missing file succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no save file");
  }
  EXPECT_FALSE(SaveManager::file_exists());
  EXPECT_FALSE(SaveManager::check_for_save());
  EXPECT_FALSE(SaveManager::can_get_moves());
  // With nothing to update, this must neither throw nor create a file.
  SaveManager::got_moves();
  EXPECT_FALSE(SaveManager::file_exists());
}

TEST_F(SaveManagerTest, ReviveCountAllowsTwoPurchases) {
  SaveManager::save_game(sample_game(2));
  // The sample leaves the count alone, so it starts at -1, and each got_moves() adds one.
  // can_get_moves() agrees at -1, 0 and 1 and refuses from 2 on.
  const int16_t expected[] = {-1, 0, 1, 2, 3};
  for (int16_t count : expected) {
    EXPECT_EQ(SaveManager::load().data.level_data.revive_count, count);
    EXPECT_EQ(SaveManager::can_get_moves(), count <= 1) << count;
    // Also called at 2, where the count still rises to 3: the limit is held by can_get_moves(),
    // not here.
    SaveManager::got_moves();
  }
  // Buying moves keeps a Championship board scrambled.
  EXPECT_EQ(read("saveGame.bin")[120], 1);
}

TEST_F(SaveManagerTest, OfferToContinueNeedsSwapsLeft) {
  SaveGame game = sample_game();
  SaveManager::save_game(game);
  EXPECT_TRUE(SaveManager::check_for_save());
  game.data.score_save.swaps_left = 0;
  SaveManager::save_game(game);
  EXPECT_FALSE(SaveManager::check_for_save());
  // A game with no swaps left is not offered, but its file stays; only damaged or invalid records
  // are deleted.
  EXPECT_TRUE(SaveManager::file_exists());
}

TEST_F(SaveManagerTest, ValidationRefusesAndDeletesBadRecords) {
  struct Case {
    const char* name;
    void (*damage)(SaveGame&);
  };
  const Case cases[] = {
      {"board character", [](SaveGame& g) { g.field.board[5] = 'z'; }},
      {"no mode", [](SaveGame& g) { g.data.level_data.mode = -1; }},
      {"no types", [](SaveGame& g) { g.data.score_save.number_of_types = -1; }},
      {"ten types", [](SaveGame& g) { g.data.score_save.number_of_types = 10; }},
      {"no generator", [](SaveGame& g) { g.data.random_state = -1; }},
      {"demo", [](SaveGame& g) { g.data.level_bools.demo = true; }},
  };
  for (const Case& c : cases) {
    SaveGame game = sample_game();
    c.damage(game);
    // Saving after the damage gives the file a matching checksum, so load() accepts it and the
    // refusal has to come from check_save().
    SaveManager::save(game);
    const SaveGame loaded = SaveManager::load();
    EXPECT_FALSE(SaveManager::check_save(loaded)) << c.name;
    EXPECT_FALSE(SaveManager::file_exists()) << c.name;
  }
  // The undamaged game is the control: without it, a check_save() that refused everything would
  // pass the loop above.
  SaveManager::save(sample_game());
  EXPECT_TRUE(SaveManager::check_save(SaveManager::load()));
  EXPECT_TRUE(SaveManager::file_exists());
}

// A header with a given board shape and no board bytes, its size field and checksum consistent.
std::vector<unsigned char> header_with_shape(int32_t columns, int32_t visible, int32_t grid,
                                             uint32_t declared_size) {
  SaveGame game = sample_game();
  game.field.columns = columns;
  game.field.visible_rows = visible;
  game.field.grid_rows = grid;
  // Without its cells, serialize() yields only the 144 header bytes.
  game.field.board.clear();
  auto bytes = SaveManager::serialize(game);
  // Comes after serialize(), which fills in a size of its own. The bytes go in low first, so 252
  // is stored as fc 00 00 00.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(declared_size >> (8 * i));
  return bytes;
}

TEST_F(SaveManagerTest, DamagedShapesAndTimesAreCorrupted) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  // In the huge board, 65536 x 65536 cells is 2^32, which is 0 in 32-bit arithmetic and would
  // agree with a 144-byte file. The last shape is sound but promises 108 cells that are not there.
  std::vector<Case> cases = {
      {"grid rows not twice the visible rows", header_with_shape(6, 9, 17, 144)},
      {"zero columns", header_with_shape(0, 9, 18, 144)},
      {"negative columns", header_with_shape(-6, 9, 18, 144)},
      {"negative rows", header_with_shape(6, -9, -18, 144)},
      // 2^31 columns x 2 rows wraps to 0 in 32 bits; must not pass as an empty board.
      {"product overflows", header_with_shape(std::numeric_limits<int32_t>::max(), 1, 2, 144)},
      {"huge declared board", header_with_shape(65536, 32768, 65536, 144)},
      {"size field larger than the file", header_with_shape(6, 9, 18, 252)},
  };
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    SaveGame game = sample_game();
    game.data.level_data.time_left = bad;
    cases.push_back({"time_left not finite", SaveManager::serialize(game)});
    // Starts again from a sound game so that each case carries one bad value.
    game = sample_game();
    game.data.level_data.elapsed_seconds = bad;
    cases.push_back({"elapsed_seconds not finite", SaveManager::serialize(game)});
  }
  {
    // Reading a C++ bool that holds anything but 0 or 1 is undefined, so the raw byte has to be
    // checked before it becomes one.
    auto bytes = SaveManager::serialize(sample_game());
    bytes[8 + 40 + 6] = 2;  // a switch byte that is neither 0 nor 1
    cases.push_back({"switch byte 2", bytes});
  }
  for (const Case& c : cases) {
    write("saveGame.bin", std::string(c.bytes.begin(), c.bytes.end()));
    EXPECT_THROW(SaveManager::load(), std::runtime_error) << c.name;
    EXPECT_FALSE(SaveManager::file_exists()) << c.name;
  }
}

TEST_F(SaveManagerTest, EveryTruncationIsRefusedAndDeleted) {
  const auto full = SaveManager::serialize(sample_game());
  // Lengths below 144 cut the header and the rest cut the board. Length 0 counts too: an empty
  // file is corrupted, not missing.
  for (std::size_t n = 0; n < full.size(); ++n) {
    write("saveGame.bin", std::string(full.begin(), full.begin() + n));
    try {
      SaveManager::load();
      ADD_FAILURE() << "a file cut to " << n << " bytes loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "save corrupted") << n;
    }
    EXPECT_FALSE(SaveManager::file_exists()) << n;
  }
}

// A file larger than any board can make is refused from its size alone, before it is read.
TEST_F(SaveManagerTest, OversizedFileIsDeletedUnread) {
  auto bytes = SaveManager::serialize(sample_game());
  write("saveGame.bin", std::string(bytes.begin(), bytes.end()));
  // Sparse: the length is what counts, the disk holds almost nothing.
  std::filesystem::resize_file(path("saveGame.bin"),
                               SaveManager::header_size + SaveManager::max_board_bytes + 1);
  EXPECT_THROW(SaveManager::load(), std::runtime_error);
  EXPECT_FALSE(SaveManager::file_exists());
  // With the file gone, this has to answer false rather than throw.
  EXPECT_FALSE(SaveManager::check_for_save());
}

TEST_F(SaveManagerTest, RandomBytesNeverLoadAsAValidatedGame) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(1234);
  const auto valid = SaveManager::serialize(sample_game());
  for (int round = 0; round < 500; ++round) {
    std::vector<unsigned char> bytes;
    // Even rounds use up to 399 random bytes, which mostly fail on structure; odd rounds damage a
    // valid file slightly and so reach the later checks.
    if (round % 2 == 0) {
      bytes.resize(random() % 400);
      for (auto& b : bytes) b = static_cast<unsigned char>(random());
    } else {
      // A valid file with a few bytes overwritten, keeping its size field.
      bytes = valid;
      for (int k = 0; k < 3; ++k)
        bytes[4 + random() % (bytes.size() - 4)] = static_cast<unsigned char>(random());
    }
    write("saveGame.bin", std::string(bytes.begin(), bytes.end()));
    try {
      const SaveGame game = SaveManager::load();
      // Whatever loads has exactly the shape its header declares.
      EXPECT_EQ(game.field.board.size(),
                static_cast<std::size_t>(game.field.columns) * game.field.grid_rows);
      // The answer is ignored, since a damaged byte may still leave a valid game; the call only
      // has to cope with whatever loaded.
      SaveManager::check_save(game);
    } catch (const std::runtime_error&) {
      EXPECT_FALSE(SaveManager::file_exists());
    }
  }
}

}  // namespace
