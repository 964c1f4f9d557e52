#include "engine/platform/file_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/key_value_store.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

using engine::FileUtils;
using engine::FileWriter;

// A disk that takes writes only while the gate is open, and remembers what reached it in order.
class GatedDisk {
 public:
  bool write(const std::string& path, const std::string& bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    written_.emplace_back(path, bytes);
    return bytes != "refused";
  }
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void wait_started(int writes) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= writes; });
  }
  std::vector<std::pair<std::string, std::string>> written() {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int started_ = 0;
  std::vector<std::pair<std::string, std::string>> written_;
};

// While one write is under way, a file queued again and again is written once with its latest
// content, and the files reach the disk in the order of their last changes.
TEST(FileWriter, RepeatedWritesCoalesceLatestWinsInOrderOfLastChange) {
  GatedDisk disk;
  FileWriter writer([&](const std::string& path, const std::string& bytes) {
    return disk.write(path, bytes);
  });
  writer.queue("a", "a1");
  disk.wait_started(1);
  EXPECT_TRUE(writer.isPending("a"));
  for (int i = 2; i <= 16; ++i) writer.queue("b", "b" + std::to_string(i));
  writer.queue("c", "c1");
  writer.queue("b", "b17");
  writer.queue("a", "a2");
  EXPECT_FALSE(writer.isPending("d"));
  disk.open();
  writer.finish();

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "a1"}, {"c", "c1"}, {"b", "b17"}, {"a", "a2"}};
  EXPECT_EQ(disk.written(), expected);
  EXPECT_EQ(writer.writesDone(), 4);
  EXPECT_FALSE(writer.isPending("a"));
}

// Held (a move playing out), writes wait and coalesce; released, they go out in order of last change.
TEST(FileWriter, HeldWritesWaitAndCoalesceUntilReleased) {
  GatedDisk disk;
  disk.open();
  FileWriter writer([&](const std::string& path, const std::string& bytes) {
    return disk.write(path, bytes);
  });
  writer.hold(true);
  for (int i = 1; i <= 16; ++i) writer.queue("store", "s" + std::to_string(i));
  writer.queue("save", "move");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(writer.writesDone(), 0);
  EXPECT_TRUE(writer.isPending("store"));
  writer.hold(false);
  writer.finish();
  const std::vector<std::pair<std::string, std::string>> expected = {{"store", "s16"},
                                                                      {"save", "move"}};
  EXPECT_EQ(disk.written(), expected);

  // Waiting for the disk lifts a hold, so going to the background never waits forever.
  writer.hold(true);
  writer.queue("save", "later");
  writer.finish();
  EXPECT_EQ(disk.written().back().second, "later");
}

TEST(FileWriter, EachFilesLatestOutcomeIsTakenOnceAndStoppingWritesWhatIsQueued) {
  GatedDisk disk;
  {
    FileWriter writer([&](const std::string& path, const std::string& bytes) {
      return disk.write(path, bytes);
    });
    writer.queue("save", "refused");
    writer.queue("store", "ok");
    disk.open();
    writer.finish();
    EXPECT_EQ(writer.takeOutcome("save"), false);
    EXPECT_EQ(writer.takeOutcome("save"), std::nullopt);
    EXPECT_EQ(writer.takeOutcome("store"), true);
    writer.queue("save", "again");
  }
  ASSERT_EQ(disk.written().size(), 3u);
  EXPECT_EQ(disk.written().back().second, "again");
}

// The program's files written behind: a read waits for the queued write of its file, a failed
// write comes back as its file's outcome with the old file untouched, and turning the writer off
// writes out what is queued.
TEST(FileWriter, WritingBehindKeepsReadsRemovalsAndFailuresTrue) {
  test_support::TempFolder tmp;
  auto& files = FileUtils::getInstance();
  ASSERT_TRUE(files.setWritablePath(tmp.dir()));
  const std::string path = files.getWritablePath() + "player.json";
  files.setWriteBehind(true);
  ASSERT_TRUE(files.isWritingBehind());

  for (int i = 0; i < 50; ++i) EXPECT_TRUE(files.writeStringToFile(std::to_string(i), path));
  EXPECT_EQ(files.getStringFromFile(path), "49");
  EXPECT_EQ(files.takeWriteOutcome(path), true);
  EXPECT_LT(files.writesDone(), 50);

  {
    test_support::FullDisk full(4);
    EXPECT_TRUE(files.writeStringToFile("far too long to fit", path));
    files.finishWrites();
  }
  EXPECT_EQ(files.takeWriteOutcome(path), false);
  EXPECT_EQ(files.getStringFromFile(path), "49");

  files.writeStringToFile("gone soon", path);
  EXPECT_TRUE(files.removeFile(path));
  files.finishWrites();
  EXPECT_FALSE(files.isFileExist(path));

  files.writeStringToFile("last", path);
  files.setWriteBehind(false);
  EXPECT_FALSE(files.isWritingBehind());
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "last");
}

}  // namespace
