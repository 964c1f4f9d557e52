/*
 * Checks that a player's progress survives the trip through one cloud file and that damaged files
 * do no harm. The usual path is to fill the managers, let CloudSaveManager::save() gather their
 * state into the cloud file, wipe the folder, call load() and compare files and live managers.
 * Damage comes in two kinds: a broken structure refuses the whole file, while a part with unusable
 * content is skipped and the others are applied. The managers and the key-value store are
 * singletons that hold values in memory, so a test must reset them as well as the files before a
 * load proves anything.
 */
#include "persistence/cloud_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "engine/platform/key_value_store.h"
#include "persistence/cloud_save_manager.h"
#include "persistence/preference_manager.h"
#include "persistence/save_manager.h"
#include "persistence/scrambling.h"
#include "progress/achievement_manager.h"
#include "progress/cloud_documents.h"
#include "progress/store_manager.h"
#include "support/full_disk.h"
#include "support/writable_dir_test.h"

namespace {

// A 6 x 9 game in the middle of play.
SaveGame sample_game(int mode = 1) {
  SaveGame game;
  game.data.score_save.number_of_types = 5;
  game.data.score_save.multiplier = 2;
  game.data.score_save.swaps_left = 7;
  // The score is above 4294967295, so a field cut down to 32 bits would not come back equal.
  game.data.score_save.score = 5000000000ULL;
  game.data.level_bools.timer = true;
  game.data.level_data.mode = mode;
  game.data.level_data.time_left = 7.5f;
  game.data.random_state = 0xD80A2F17;
  game.field.columns = 6;
  game.field.visible_rows = 9;
  game.field.grid_rows = 18;
  const char types[] = "abcdefghi12345";
  // The board covers the full 18 grid rows, not only the 9 visible ones: 6 * 18 = 108 characters,
  // which is the 108 in the offsets used below. The 14 types repeat, so index 14 is 'a' again.
  for (int i = 0; i < 6 * 18; ++i) game.field.board.push_back(types[i % 14]);
  return game;
}

// Reads four bytes with the lowest first by starting at the highest: F4 01 00 00 gives 0, 0, 1 and
// then 0x1F4, which is 500. The cast to unsigned char stops bytes from 0x80 up being sign-extended
// over the rest. The caller must make sure that four bytes exist at the offset.
uint32_t u32_at(const std::string& bytes, std::size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return v;
}

// The inverse of u32_at. It overwrites four bytes that must already be there and never lengthens
// the string, so a patched file keeps its size.
void put_u32_at(std::string& bytes, std::size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(v >> (8 * i));
}

// The parts of a cloud file after its saved game, each as its text.
std::vector<std::string> parts_after(const std::string& bytes, std::size_t offset) {
  std::vector<std::string> parts;
  while (offset + 4 <= bytes.size()) {
    const uint32_t n = u32_at(bytes, offset);
    parts.push_back(bytes.substr(offset + 4, n));
    offset += 4 + n;
  }
  // substr stops at the end of the text, but the offset moves by the declared length, so a part
  // that is cut short ends beyond the size and one to three stray bytes leave it below. EXPECT is
  // used because ASSERT cannot return from a function with a result.
  EXPECT_EQ(offset, bytes.size());
  return parts;
}

// Puts a file together again after a test has edited a part. The lengths are computed from the new
// texts, so the structure stays valid and only the content is at fault. The first argument must
// include the flag byte in front of the game.
std::string cloud_file(std::string_view saved_game, const std::vector<std::string>& parts) {
  std::string bytes(saved_game);
  for (const std::string& part : parts) {
    std::string length(4, '\0');
    put_u32_at(length, 0, static_cast<uint32_t>(part.size()));
    bytes += length + part;
  }
  return bytes;
}

// Gives each test a connected cloud save and the helpers to fill, photograph and clear the
// player's folder.
class CloudSaveTest : public test_support::WritableDirTest {
 protected:
  void SetUp() override {
    test_support::WritableDirTest::SetUp();
    // The store outlives a single test, so values held from an earlier one are dropped here. The
    // hooks are connected each time because one test resets them.
    engine::KeyValueStore::getInstance().reload();
    connect_cloud_save();
  }

  // A player who has played: a saved game, an achievement, a setting, coins, progress.
  void play_a_little() {
    // A failed ASSERT here leaves only this helper, and the calling test would carry on.
    ASSERT_TRUE(SaveManager::save_game(sample_game()));
    AchievementManager::get_instance()->unlock(first_achievement());
    PreferenceManager::get_instance()->set_preference("Theme", 3);
    StoreManager::get_instance()->add_currency(1234);
    StoreManager::get_instance()->unlock_mode(5);
    engine::KeyValueStore::getInstance().setIntegerForKey("experience", 4321);
    // setIntegerForKey changes memory only; without the flush the value would be missing from a
    // snapshot of the folder.
    engine::KeyValueStore::getInstance().flush();
  }

  static std::string first_achievement() {
    return AchievementManager::get_instance()->get_achievements().begin()->first;
  }

  // Every file of the writable folder by name, to show that a load changed nothing.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      files[entry.path().filename().string()] = read(entry.path().filename().string());
    }
    return files;
  }

  // Removes every player file and forgets what the managers hold, as on a new phone.
  void wipe() {
    // The cloud file stays because it is what the new phone receives. The loop walks over a
    // snapshot, so files are not removed from a directory while it is being listed.
    for (const auto& [name, bytes] : snapshot()) {
      if (name != CloudSave::path) std::filesystem::remove(path(name));
    }
    // Destroying the managers makes the next get_instance() start from the emptied folder. If they
    // kept their values, the checks after a load could pass although nothing had been restored.
    AchievementManager::destroy_instance();
    StoreManager::destroy_instance();
    PreferenceManager::destroy_instance();
    engine::KeyValueStore::getInstance().reload();
  }

  // Loads a hand-made cloud file and expects it refused for `reason` with nothing changed.
  void expect_refused(const std::string& bytes, const std::string& reason) {
    write(CloudSave::path, bytes);
    // Taken after the damaged file is written, so that file is in both snapshots and any
    // difference comes from load() itself.
    const auto before = snapshot();
    try {
      CloudSaveManager::load();
      ADD_FAILURE() << "loaded a damaged file; expected " << reason;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
    EXPECT_EQ(snapshot(), before);
  }
};

TEST_F(CloudSaveTest, WithoutSavedGameOneZeroByteThenTheFourParts) {
  PreferenceManager::get_instance()->set_preference("Theme", 3);
  engine::KeyValueStore::getInstance().setIntegerForKey("experience", 99);  // not yet flushed
  ASSERT_TRUE(CloudSaveManager::save());

  const std::string bytes = read(CloudSave::path);
  // The smallest possible size: 1 flag byte plus four lengths of 4 bytes each is 17.
  ASSERT_GE(bytes.size(), 17u);
  EXPECT_EQ(bytes[0], '\0');
  const auto parts = parts_after(bytes, 1);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0], AchievementManager::get_instance()->get_stored().get_document().dump());
  EXPECT_EQ(json::parse(parts[1]), PreferenceManager::get_instance()->get_stored().get_document());
  EXPECT_EQ(parts[1].find('\n'), std::string::npos);  // compact
  EXPECT_EQ(parts[2], StoreManager::get_instance()->get_stored().get_document().dump());
  // The store was flushed first, so the copy holds the value set a moment ago.
  EXPECT_EQ(parts[3], read(engine::KeyValueStore::kFileName));
  EXPECT_EQ(json::parse(parts[3]).at("experience"), 99);
}

TEST_F(CloudSaveTest, SixByNineGameTravelsAsItsBlockFieldsAndBoard) {
  SaveGame game = sample_game();
  ASSERT_TRUE(SaveManager::save(game));
  ASSERT_TRUE(CloudSaveManager::save());
  const std::string bytes = read(CloudSave::path);
  const std::string save_file = read(SaveManager::file_name);

  EXPECT_EQ(bytes[0], '\1');
  // The level block and board fields of "saveGame.bin" without its size and checksum.
  EXPECT_EQ(bytes.substr(1, 136), save_file.substr(8, 136));
  // The board starts at 1 + 136 = 137, and the four parts start right behind it at 245.
  EXPECT_EQ(bytes.substr(137, 108), game.field.board);
  EXPECT_EQ(parts_after(bytes, 137 + 108).size(), 4u);

  wipe();
  CloudSaveManager::load();
  const std::string restored = read(SaveManager::file_name);
  // 8 bytes of size and checksum, 136 of fields and 108 of board make 252.
  ASSERT_EQ(restored.size(), 252u);
  EXPECT_EQ(u32_at(restored, 0), 252u);
  EXPECT_EQ(restored, save_file);  // including a valid checksum
  EXPECT_EQ(SaveManager::load().field.board, game.field.board);
}

TEST_F(CloudSaveTest, ChampionshipBoardTravelsUnscrambledAndReturnsUnscrambled) {
  const SaveGame game = sample_game(2);
  ASSERT_TRUE(SaveManager::save_game(game));
  ASSERT_EQ(read(SaveManager::file_name)[120], '\1');  // scrambled on the device
  ASSERT_TRUE(CloudSaveManager::save());
  const std::string bytes = read(CloudSave::path);
  // The same switch as byte 120 of the saved file: 120 - 8 + 1 = 113. It has to be cleared
  // together with the unscrambling, or a reader would unscramble a plain board.
  EXPECT_EQ(bytes[113], '\0');
  EXPECT_EQ(bytes.substr(137, 108), game.field.board);

  wipe();
  CloudSaveManager::load();
  const std::string restored = read(SaveManager::file_name);
  EXPECT_EQ(restored[120], '\0');
  EXPECT_EQ(restored.substr(144), game.field.board);
}

TEST_F(CloudSaveTest, RoundTripGivesBackEveryFile) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  auto before = snapshot();
  wipe();
  // Only the cloud file is left, so whatever is found after the load came out of it.
  ASSERT_EQ(snapshot().size(), 1u);

  CloudSaveManager::load();
  auto after = snapshot();
  for (const char* name : {AchievementManager::file_name, PreferenceManager::file_name,
                           StoreManager::file_name, engine::KeyValueStore::kFileName}) {
    ASSERT_TRUE(after.count(name)) << name;
    // Compared as parsed documents because spacing may differ between a file a manager wrote and
    // one that was restored.
    EXPECT_EQ(json::parse(after[name]), json::parse(before[name])) << name;
  }
  // Equal byte for byte because this game has mode 1. A mode 2 game is scrambled on the device but
  // restored plain, so its file would differ.
  EXPECT_EQ(after[SaveManager::file_name], before[SaveManager::file_name]);

  // The live managers read the restored files without a restart.
  EXPECT_TRUE(AchievementManager::get_instance()->find(first_achievement())->unlocked);
  // Unlocking the achievement in play_a_little paid its reward on top of the 1234 coins.
  EXPECT_EQ(StoreManager::get_instance()->get_currency(),
            1234 + AchievementManager::get_instance()->find(first_achievement())->reward);
  EXPECT_TRUE(StoreManager::get_instance()->check_mode(5));
  EXPECT_EQ(PreferenceManager::get_instance()->get_preference<int>("Theme"), 3);
  EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("experience"), 4321);
}

TEST_F(CloudSaveTest, RestoredAchievementDoesNotPayAgainAndProgressIsNotFlushedOver) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  wipe();
  // A new phone, where the player has already started again.
  engine::KeyValueStore::getInstance().setIntegerForKey("experience", 5);
  const int coins = StoreManager::get_instance()->get_currency();
  ASSERT_FALSE(AchievementManager::get_instance()->find(first_achievement())->unlocked);

  CloudSaveManager::load();
  const int restored = StoreManager::get_instance()->get_currency();
  EXPECT_NE(restored, coins);
  // The restored achievement already counts as unlocked, so this call must leave the balance as it
  // was.
  AchievementManager::get_instance()->unlock(first_achievement());
  EXPECT_EQ(StoreManager::get_instance()->get_currency(), restored);

  // The value 5 was still waiting in memory when load() ran. Unless the load also replaces what
  // the store holds, this flush would write 5 over the restored 4321.
  engine::KeyValueStore::getInstance().flush();
  EXPECT_EQ(json::parse(read(engine::KeyValueStore::kFileName)).at("experience"), 4321);
}

TEST_F(CloudSaveTest, StoreTextThatIsNotJsonKeepsCoinsAndRestoresTheRest) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  std::string bytes = read(CloudSave::path);
  const std::size_t start = 137 + 108;
  auto parts = parts_after(bytes, start);
  // Part 2 is the store's text. The length is rebuilt to match, so the file still splits into four
  // parts and only this text fails to parse.
  parts[2] = "{\"coins\": not json";
  const std::string edited = cloud_file(bytes.substr(0, start), parts);

  wipe();
  StoreManager::get_instance()->add_currency(77);
  write(CloudSave::path, edited);
  CloudSaveManager::load();
  // Still 77 also shows that restoring the unlocked achievement pays no reward.
  EXPECT_EQ(StoreManager::get_instance()->get_currency(), 77);
  EXPECT_FALSE(StoreManager::get_instance()->check_mode(5));
  EXPECT_EQ(PreferenceManager::get_instance()->get_preference<int>("Theme"), 3);
  EXPECT_TRUE(AchievementManager::get_instance()->check_achievement(first_achievement()));
}

TEST_F(CloudSaveTest, MissingFileIsReportedBeforeAnythingChanges) {
  play_a_little();
  const auto before = snapshot();
  try {
    CloudSaveManager::load();
    FAIL() << "loaded a missing file";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "can't find file");
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CloudSaveTest, EveryTruncationChangesNothing) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  const std::string bytes = read(CloudSave::path);
  // Cuts the file at each possible length, including 0. An empty file is reported as damaged,
  // unlike a missing one, which has its own message.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    expect_refused(bytes.substr(0, length), "cloud file damaged");
  }
  expect_refused(bytes + "x", "bytes after the last part");
}

TEST_F(CloudSaveTest, DamagedStructureChangesNothing) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  const std::string bytes = read(CloudSave::path);
  const std::size_t parts = 137 + 108;
  struct Case {
    const char* name;
    std::size_t offset;
    uint32_t value;
    const char* reason;
  };
  // Each case overwrites one 32-bit number. The length 0xFFFFFFFF must fail on the size limit,
  // while the file's own size fails because fewer bytes than that follow. With 0x7FFFFFFF columns,
  // the product with 18 rows does not fit in 32 bits, so the board limit has to hold without
  // overflow.
  const Case cases[] = {
      {"huge achievements length", parts, 0xFFFFFFFFu, "achievements too large"},
      {"length past the end", parts, static_cast<uint32_t>(bytes.size()), "cut short"},
      {"negative columns", 117, static_cast<uint32_t>(-6), "board shape"},
      {"negative visible rows", 121, static_cast<uint32_t>(-9), "board shape"},
      {"grid rows not twice the visible", 125, 17, "board shape"},
      {"board beyond the saved-game limit", 117, 0x7FFFFFFFu, "board too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = bytes;
    put_u32_at(damaged, c.offset, c.value);
    expect_refused(damaged, c.reason);
  }
  std::string flag = bytes;
  flag[0] = '\2';
  expect_refused(flag, "saved-game flag");

  auto texts = parts_after(bytes, parts);
  // Valid JSON but 100 levels deep. Unlike text that does not parse, which costs only its own
  // part, this refuses the whole file.
  texts[1] = std::string(100, '[') + std::string(100, ']');
  expect_refused(cloud_file(bytes.substr(0, parts), texts), "preferences nested too deeply");
}

TEST_F(CloudSaveTest, SavedGameThatFailsTheSaveChecksIsSkippedAndTheRestApplied) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  const std::string good = read(CloudSave::path);
  struct Case {
    const char* name;
    std::size_t offset;
    std::string bytes;
  };
  // Offsets inside the cloud file: level block at 1, board at 137.
  const Case cases[] = {
      {"board character", 137 + 4, "z"},
      {"demo switch", 1 + 40 + 7, "\1"},
      {"switch byte neither 0 nor 1", 1 + 40 + 2, "\7"},
      {"no mode", 1 + 52, "\xff\xff\xff\xff"},
      {"time left not a number", 1 + 52 + 28, std::string("\x00\x00\xc0\x7f", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    bytes.replace(c.offset, c.bytes.size(), c.bytes);
    // The device game differs from the cloud game in its first board character, 'i' instead of
    // 'a', so a wrongly restored game would show in the file.
    SaveGame other = sample_game();
    other.field.board[0] = 'i';
    ASSERT_TRUE(SaveManager::save(other));
    const std::string device_save = read(SaveManager::file_name);
    PreferenceManager::get_instance()->set_preference("Theme", 1);

    write(CloudSave::path, bytes);
    CloudSaveManager::load();
    EXPECT_EQ(read(SaveManager::file_name), device_save);
    // The device had 1 and the cloud file 3, so this proves the load went on after skipping the
    // game.
    EXPECT_EQ(PreferenceManager::get_instance()->get_preference<int>("Theme"), 3);
  }
}

TEST_F(CloudSaveTest, UserDefaultsThatAreNotAnObjectLeaveTheStoreAlone) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  const std::string bytes = read(CloudSave::path);
  const std::size_t start = 137 + 108;
  // An empty text, valid JSON of the wrong kind and an object that breaks off. In each case the
  // device's 8 must win over the cloud's 4321, both on disk and in memory.
  for (const char* text : {"", "[1, 2]", "{\"experience\": "}) {
    SCOPED_TRACE(text);
    auto parts = parts_after(bytes, start);
    parts[3] = text;
    write(CloudSave::path, cloud_file(bytes.substr(0, start), parts));
    engine::KeyValueStore::getInstance().setIntegerForKey("experience", 8);
    ASSERT_TRUE(engine::KeyValueStore::getInstance().flush());
    const std::string device = read(engine::KeyValueStore::kFileName);
    CloudSaveManager::load();
    EXPECT_EQ(read(engine::KeyValueStore::kFileName), device);
    EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("experience"), 8);
  }
}

TEST_F(CloudSaveTest, FailedWriteKeepsTheEarlierCloudFile) {
  play_a_little();
  ASSERT_TRUE(CloudSaveManager::save());
  const std::string earlier = read(CloudSave::path);
  // Makes the next cloud file differ from the earlier one, so a replaced file could not go
  // unnoticed.
  StoreManager::get_instance()->add_currency(1);
  {
    test_support::FullDisk disk(16);
    EXPECT_FALSE(CloudSaveManager::save());
  }
  EXPECT_EQ(read(CloudSave::path), earlier);
  for (const auto& [name, bytes] : snapshot()) {
    EXPECT_FALSE(engine::FileUtils::isTempFileName(name)) << name << " left behind";
  }
}

TEST_F(CloudSaveTest, RefusesToRunUntilConnected) {
  CloudSaveHooks::reset();
  EXPECT_THROW(CloudSaveManager::save(), std::runtime_error);
  EXPECT_FALSE(exists(CloudSave::path));
}

// Every seed of the cloud reader's fuzz corpus is a real cloud file this build still reads.
TEST(CloudSaveCorpus, SeedFilesParse) {
  const std::filesystem::path corpus =
      std::filesystem::path(TUMBRIX_SOURCE_DIR) / "fuzz/corpus/persistence_cloud_fuzz";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const CloudSave record = CloudSave::parse(bytes);
    // Writing the parsed record must give the same bytes, so nothing in a seed is dropped or
    // normalised.
    EXPECT_EQ(record.serialize(), bytes);
    ++seeds;
  }
  // An empty folder would otherwise pass without checking a single seed.
  EXPECT_GT(seeds, 0);
}

}  // namespace
