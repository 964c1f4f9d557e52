/*
 * Drives the key-value store against real files: values are set in memory, flushed to a JSON file,
 * and read back after a reload or as raw text. The store and FileUtils are singletons that outlive
 * each test, so the tests are kept apart by the writable folder, which the fixture switches before
 * a test body runs. Changes that were not flushed are lost on reload, so the order of set, flush
 * and reload matters throughout.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/platform/file_utils.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

using engine::FileUtils;
using engine::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FileUtils::getInstance().setWritablePath(tmp.dir())); }
  void writeFile(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before reload reads it. Binary mode keeps them exactly as given.
    std::ofstream(tmp / KeyValueStore::kFileName, std::ios::binary) << text;
    store().reload();
  }
  std::string fileText() {
    // The result is dereferenced unchecked, so call this only once the file exists.
    return *FileUtils::getInstance().getStringFromFile(store().getFilePath());
  }
  static KeyValueStore& store() { return KeyValueStore::getInstance(); }
  test_support::TempFolder tmp;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripThroughTheFile) {
  auto& s = store();
  EXPECT_EQ(s.getFilePath(), tmp / "keyValueStore.json");
  EXPECT_FALSE(s.fileExists());
  EXPECT_EQ(s.getIntegerForKey("coins", 7), 7);

  s.setIntegerForKey("coins", -12);
  s.setBoolForKey("tutorialDone", true);
  s.setStringForKey("name", "Zoë \"quoted\"");
  // A missing key counts as 0: 0 + 3 gives 3, then 3 + 2 gives 5.
  EXPECT_EQ(s.addToIntegerForKey("plays", 3), 3);
  EXPECT_EQ(s.addToIntegerForKey("plays", 2), 5);
  ASSERT_TRUE(s.flush());
  EXPECT_TRUE(s.fileExists());
  EXPECT_FALSE(s.hasUnsavedChanges());

  s.setIntegerForKey("coins", 99);  // not flushed: reload drops it
  s.reload();
  EXPECT_EQ(s.getIntegerForKey("coins"), -12);
  EXPECT_TRUE(s.getBoolForKey("tutorialDone"));
  EXPECT_EQ(s.getStringForKey("name"), "Zoë \"quoted\"");
  EXPECT_EQ(s.getIntegerForKey("plays"), 5);

  s.deleteValueForKey("plays");
  EXPECT_FALSE(s.hasKey("plays"));
  EXPECT_EQ(s.getIntegerForKey("plays", -1), -1);
}

TEST_F(KeyValueStoreTest, WrongTypesReadAsTheDefault) {
  // 3000000000 and -3000000000 lie outside the range of int, while 2147483647 is its largest value
  // and must still be read.
  writeFile(R"({"i": "12", "b": 1, "s": 5, "f": 1.5, "big": 3000000000, "neg": -3000000000,
               "ok": 2147483647, "nul": null, "arr": [1]})");
  auto& s = store();
  EXPECT_EQ(s.getIntegerForKey("i", -1), -1);
  EXPECT_FALSE(s.getBoolForKey("b"));
  EXPECT_EQ(s.getStringForKey("s", "d"), "d");
  EXPECT_EQ(s.getIntegerForKey("f", -1), -1);
  EXPECT_EQ(s.getIntegerForKey("big", -1), -1);
  EXPECT_EQ(s.getIntegerForKey("neg", -1), -1);
  EXPECT_EQ(s.getIntegerForKey("ok"), INT_MAX);
  EXPECT_EQ(s.getStringForKey("nul", "d"), "d");
  // The default is true here because a false result would look the same as the usual default.
  EXPECT_TRUE(s.getBoolForKey("arr", true));
  // A text where a number belongs counts as 0 when added to.
  EXPECT_EQ(s.addToIntegerForKey("i", 4), 4);
}

TEST_F(KeyValueStoreTest, BrokenFilesReadAsEmptyAndAreReplacedAtTheNextFlush) {
  // An object that would be usable but for its nesting: 65 levels with the outer braces.
  const std::string deep =
      "{\"coins\": 5, \"x\": " + std::string(64, '[') + std::string(64, ']') + "}";
  const std::string huge = "{\"k\": \"" + std::string(1024 * 1024, 'x') + "\"}";
  // The cut-off object must not yield its coins. The text starting with a zero byte needs an
  // explicit length, or it would end up empty.
  for (const std::string& text :
       {std::string("not json"), std::string("{\"coins\": 5"), std::string("[1, 2]"),
        std::string("42"), std::string(""), std::string("\0\xff\xfe", 3), deep, huge}) {
    SCOPED_TRACE(text.substr(0, 20));
    writeFile(text);
    auto& s = store();
    EXPECT_FALSE(s.hasKey("coins"));
    EXPECT_EQ(s.getIntegerForKey("coins", 3), 3);
    s.setIntegerForKey("coins", 8);
    ASSERT_TRUE(s.flush());
    s.reload();
    EXPECT_EQ(s.getIntegerForKey("coins"), 8);
    EXPECT_EQ(fileText().find("not json"), std::string::npos);
  }
}

TEST_F(KeyValueStoreTest, AddStopsAtTheLimitsOfInt) {
  auto& s = store();
  s.setIntegerForKey("n", INT_MAX - 1);
  EXPECT_EQ(s.addToIntegerForKey("n", 5), INT_MAX);
  s.setIntegerForKey("n", INT_MIN + 1);
  EXPECT_EQ(s.addToIntegerForKey("n", -5), INT_MIN);
  // The clamped INT_MIN is what was stored, so adding INT_MAX gives -1.
  EXPECT_EQ(s.addToIntegerForKey("n", INT_MAX), -1);
}

TEST_F(KeyValueStoreTest, FailedFlushReportsFalseAndKeepsTheOldFile) {
  auto& s = store();
  s.setStringForKey("k", "old");
  ASSERT_TRUE(s.flush());
  const std::string before = fileText();

  // 8192 characters cannot fit under the 64-byte limit set below, whereas the old value does.
  s.setStringForKey("k", std::string(8192, 'n'));
  {
    test_support::FullDisk full(64);
    EXPECT_FALSE(s.flush());
  }
  EXPECT_EQ(fileText(), before);
  EXPECT_TRUE(s.hasUnsavedChanges());
  // The values stay in memory, and a later flush that can write succeeds.
  EXPECT_EQ(s.getStringForKey("k").size(), 8192u);
  EXPECT_TRUE(s.flush());
}

TEST_F(KeyValueStoreTest, AnotherWritableFolderMeansOtherValues) {
  auto& s = store();
  s.setIntegerForKey("coins", 4);
  // Flushed before the switch, so that the value is in the first folder's file when the store
  // comes back to it.
  ASSERT_TRUE(s.flush());
  test_support::TempFolder other;
  ASSERT_TRUE(FileUtils::getInstance().setWritablePath(other.dir()));
  EXPECT_FALSE(s.hasKey("coins"));
  EXPECT_EQ(s.getFilePath(), other / "keyValueStore.json");
  ASSERT_TRUE(FileUtils::getInstance().setWritablePath(tmp.dir()));
  EXPECT_EQ(s.getIntegerForKey("coins"), 4);
}

}  // namespace
