/*
 * Exercises file lookup, reading, replacing and folder locking against real files in temporary
 * folders. Lookup goes through the search paths, then the resource root or working folder; writes
 * must either replace the whole target or leave it untouched. FileUtils is a single shared object
 * whose search paths, resource root and writable path outlive a test, so each test sets the ones
 * it depends on. The lock on the writable folder decides who may clear away leftover temporary
 * files.
 */
#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <sys/file.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

using engine::FileUtils;
namespace fs = std::filesystem;

void put(const std::string& path, const std::string& text) {
  // An ofstream does not create missing folders, so the parents are made first.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Looks only at the folder itself, not below it, which is enough because temporary files are made
// next to their target.
int countTempFiles(const std::string& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    n += FileUtils::isTempFileName(e.path().filename().string()) ? 1 : 0;
  }
  return n;
}

TEST(FileUtils, SearchPathsAreTriedInOrderThenTheNameAsItIs) {
  test_support::TempFolder tmp;
  put(tmp / "theme/pic.png", "theme");
  put(tmp / "base/pic.png", "base");
  put(tmp / "base/only_base.png", "b");
  auto& files = FileUtils::getInstance();
  // One path ends in a slash and one does not; the results below must have exactly one separator
  // either way.
  files.setSearchPaths({tmp / "theme", tmp / "base/"});

  EXPECT_EQ(files.fullPathForFilename("pic.png"), tmp / "theme/pic.png");
  EXPECT_EQ(files.fullPathForFilename("only_base.png"), tmp / "base/only_base.png");
  EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
  EXPECT_EQ(files.fullPathForFilename(""), "");
  EXPECT_EQ(*files.getStringFromFile("pic.png"), "theme");

  // The true puts the path in front, so base now wins over theme. The same folder is already
  // listed with a trailing slash and is not merged, hence three entries.
  files.addSearchPath(tmp / "base", true);
  EXPECT_EQ(files.fullPathForFilename("pic.png"), tmp / "base/pic.png");
  ASSERT_EQ(files.getSearchPaths().size(), 3u);

  // Absolute names are used as they are, and a folder is not a file.
  EXPECT_EQ(files.fullPathForFilename(tmp / "theme/pic.png"), tmp / "theme/pic.png");
  EXPECT_EQ(files.fullPathForFilename(tmp / "theme/nope.png"), "");
  EXPECT_FALSE(files.isFileExist(tmp / "theme"));
  EXPECT_TRUE(files.isDirectoryExist(tmp / "theme"));

  // Relative names that no search path holds still resolve against the working folder.
  ASSERT_EQ(::chdir(tmp.dir().c_str()), 0);
  // With no search paths left, the name is returned as given, still relative, and not turned into
  // an absolute path.
  files.setSearchPaths({});
  EXPECT_EQ(files.fullPathForFilename("base/pic.png"), "base/pic.png");
}

TEST(FileUtils, RelativeSearchPathsLiveInTheResourceRoot) {
  test_support::TempFolder tmp;
  put(tmp / "assets/audio/music/main_music.mp3", "m");
  put(tmp / "assets/audio/sounds/swap_sound.wav", "s");
  put(tmp / "assets/loading_bg.png", "p");
  put(tmp / "elsewhere/loading_bg.png", "e");
  auto& files = FileUtils::getInstance();
  files.setResourceRoot(tmp / "assets");
  // The two relative entries are looked up below the resource root, while the absolute one is used
  // as it stands.
  files.setSearchPaths({"audio/music/", "audio/sounds/", tmp / "elsewhere"});

  EXPECT_EQ(files.fullPathForFilename("main_music.mp3"), tmp / "assets/audio/music/main_music.mp3");
  EXPECT_EQ(files.fullPathForFilename("swap_sound.wav"),
            tmp / "assets/audio/sounds/swap_sound.wav");
  // Search paths come before the root itself.
  EXPECT_EQ(files.fullPathForFilename("loading_bg.png"), tmp / "elsewhere/loading_bg.png");
  files.setSearchPaths({});
  EXPECT_EQ(files.fullPathForFilename("loading_bg.png"), tmp / "assets/loading_bg.png");
  EXPECT_EQ(files.getFileSize("audio/music/main_music.mp3"), 1);
}

TEST(FileUtils, DefaultWritablePathIgnoresABrokenXdgDataHome) {
  test_support::TempFolder tmp;
  ASSERT_EQ(::setenv("HOME", tmp.dir().c_str(), 1), 0);
  ASSERT_EQ(::chdir(tmp.dir().c_str()), 0);
  // An empty or relative XDG_DATA_HOME counts as unset, so the path falls back to the one under
  // HOME. The working folder is the temporary one, so a wrongly created relative/data would show
  // up in the check after the loop.
  for (const char* xdg : {"", "relative/data"}) {
    ::setenv("XDG_DATA_HOME", xdg, 1);
    EXPECT_EQ(FileUtils::defaultWritablePath(), tmp / ".local/share/tumbrix/") << xdg;
  }
  EXPECT_FALSE(fs::exists(tmp / "relative"));
  ::setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
  EXPECT_EQ(FileUtils::defaultWritablePath(), tmp / "xdg/tumbrix/");
}

TEST(FileUtils, ReadsSizesAndRemovesFiles) {
  test_support::TempFolder tmp;
  auto& files = FileUtils::getInstance();
  // The explicit length keeps the bytes after the embedded zero; without it the string would end
  // after the first letter. The 0xff at the end shows that bytes come back unsigned and unchanged.
  std::string bytes("a\0b\xff", 4);
  put(tmp / "bin", bytes);

  EXPECT_EQ(files.getFileSize(tmp / "bin"), 4);
  EXPECT_EQ(*files.getStringFromFile(tmp / "bin"), bytes);
  auto data = files.getDataFromFile(tmp / "bin");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->size(), 4u);
  EXPECT_EQ((*data)[3], 0xff);

  EXPECT_TRUE(files.removeFile(tmp / "bin"));
  EXPECT_FALSE(files.removeFile(tmp / "bin"));
  EXPECT_EQ(files.getFileSize(tmp / "bin"), -1);
  EXPECT_FALSE(files.getStringFromFile(tmp / "bin"));
  EXPECT_FALSE(files.getDataFromFile(tmp / "bin"));
}

TEST(FileUtils, WritablePathIsCreatedEndsWithSlashAndRefusesAFile) {
  test_support::TempFolder tmp;
  auto& files = FileUtils::getInstance();
  ASSERT_TRUE(files.setWritablePath(tmp / "a/b"));
  EXPECT_EQ(files.getWritablePath(), tmp / "a/b/");
  EXPECT_TRUE(fs::is_directory(tmp / "a/b"));

  put(tmp / "plain", "x");
  // A refused path must leave the earlier writable path in place, as the last check shows.
  EXPECT_FALSE(files.setWritablePath(tmp / "plain"));
  EXPECT_FALSE(files.setWritablePath(""));
  EXPECT_EQ(files.getWritablePath(), tmp / "a/b/");
}

TEST(FileUtils, WriteReplacesTheWholeFileAndLeavesNoTempFile) {
  test_support::TempFolder tmp;
  auto& files = FileUtils::getInstance();
  std::string path = tmp / "save.json";
  // Far longer than the new text, so writing over it in place without truncating would leave a
  // tail of old bytes.
  put(path, std::string(1000, 'o'));

  ASSERT_TRUE(files.writeStringToFile("new", path));
  EXPECT_EQ(*files.getStringFromFile(path), "new");
  // Empty data is a valid write: the file stays and has size 0, not the -1 that a missing file
  // gives.
  ASSERT_TRUE(files.writeDataToFile({}, path));
  EXPECT_EQ(files.getFileSize(path), 0);
  EXPECT_EQ(countTempFiles(tmp.dir()), 0);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST(FileUtils, FailedWriteKeepsTheOldFileAndReportsFalse) {
  test_support::TempFolder tmp;
  auto& files = FileUtils::getInstance();
  std::string path = tmp / "save.json";
  put(path, "old");

  {
    test_support::FullDisk full(16);
    // The braces end the disk limit before the checks below, which need to read the old file
    // normally.
    EXPECT_FALSE(files.writeStringToFile(std::string(4096, 'n'), path));
  }
  EXPECT_EQ(*files.getStringFromFile(path), "old");
  EXPECT_EQ(countTempFiles(tmp.dir()), 0);

  // A folder that does not exist, and a target that is a folder.
  EXPECT_FALSE(files.writeStringToFile("x", tmp / "missing/save.json"));
  fs::create_directory(tmp / "dir");
  // A folder must not be replaced by a file, with or without a trailing slash, and the failed
  // attempts must not leave a temporary file behind.
  EXPECT_FALSE(files.writeStringToFile("x", tmp / "dir"));
  EXPECT_FALSE(files.writeStringToFile("x", tmp / "dir/"));
  EXPECT_TRUE(fs::is_directory(tmp / "dir"));
  EXPECT_EQ(countTempFiles(tmp.dir()), 0);
}

TEST(FileUtils, ReadOnlyFolderFailsTheWrite) {
  test_support::TempFolder tmp;
  std::string path = tmp / "save.json";
  put(path, "old");
  ::chmod(tmp.dir().c_str(), 0555);
  if (::access(tmp.dir().c_str(), W_OK) == 0) {
    GTEST_SKIP() << "running with rights that ignore folder permissions (root); the full-disk "
                    "case covers the failed write";
  }
  // The old file itself is still writable, so overwriting it in place would succeed. The write
  // fails because the new temporary file cannot be created in the read-only folder.
  EXPECT_FALSE(FileUtils::getInstance().writeStringToFile("new", path));
  EXPECT_EQ(*FileUtils::getInstance().getStringFromFile(path), "old");
}

TEST(FileUtils, LeftoverTempFilesAreIgnoredAndCleanedUp) {
  test_support::TempFolder tmp;
  put(tmp / ".save.json.tmp-Ab12Cd", "torn");
  put(tmp / "save.json", "good");
  put(tmp / "notes.tmp-file", "kept: not one of ours");

  auto& files = FileUtils::getInstance();
  EXPECT_FALSE(files.isFileExist(tmp / "save.json.tmp-Ab12Cd"));
  // Choosing the folder removes nothing; the cleanup waits for lockWritablePath(), since another
  // holder could still be writing that file.
  ASSERT_TRUE(files.setWritablePath(tmp.dir()));
  EXPECT_TRUE(fs::exists(tmp / ".save.json.tmp-Ab12Cd")) << "removed without the folder's lock";
  ASSERT_EQ(files.lockWritablePath(), FileUtils::FolderLock::Taken);
  EXPECT_FALSE(fs::exists(tmp / ".save.json.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(tmp / "save.json"));
  EXPECT_TRUE(fs::exists(tmp / "notes.tmp-file"));

  struct Case {
    const char* name;
    bool temp;
  };
  // A temporary name is a dot, a non-empty target name, ".tmp-" and six characters. The false
  // cases each break one part: five characters, no leading dot, and no target name.
  for (Case c :
       {Case{".a.tmp-123456", true}, Case{".a.tmp-12345", false}, Case{"a.tmp-123456", false},
        Case{"..tmp-123456", false}, Case{".keyValueStore.json.tmp-zZ09aa", true}}) {
    EXPECT_EQ(FileUtils::isTempFileName(c.name), c.temp) << c.name;
  }
}

// The data folder's lock: one holder at a time (another game, here another open of the lock
// file), whose temporary files in flight nobody else removes; setting another folder lets go.
TEST(FileUtils, TheWritableFolderIsLockedByOneHolderAndOnlyTheHolderCleansUp) {
  test_support::TempFolder tmp;
  auto& files = FileUtils::getInstance();
  ASSERT_TRUE(files.setWritablePath(tmp.dir()));
  // flock belongs to the open file, not to the process, so a second open conflicts with the lock
  // taken by FileUtils even within this one test.
  const int other = ::open((tmp / FileUtils::kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  put(tmp / ".storeData.json.tmp-Ab12Cd", "the other game's write in flight");
  EXPECT_EQ(files.lockWritablePath(), FileUtils::FolderLock::HeldElsewhere);
  EXPECT_TRUE(fs::exists(tmp / ".storeData.json.tmp-Ab12Cd"));
  ::close(other);

  // Closing the other descriptor dropped its lock, so the folder can be taken now, and its
  // leftover temporary file goes.
  ASSERT_EQ(files.lockWritablePath(), FileUtils::FolderLock::Taken);
  EXPECT_FALSE(fs::exists(tmp / ".storeData.json.tmp-Ab12Cd"));
  const int again = ::open((tmp / FileUtils::kLockFileName).c_str(), O_RDWR);
  ASSERT_GE(again, 0);
  EXPECT_NE(::flock(again, LOCK_EX | LOCK_NB), 0);
  test_support::TempFolder next;
  ASSERT_TRUE(files.setWritablePath(next.dir()));
  // The descriptor refused a moment ago gets the lock now, because moving to another writable
  // folder released the old one.
  EXPECT_EQ(::flock(again, LOCK_EX | LOCK_NB), 0) << "the old folder's lock was kept";
  ::close(again);
}

TEST(FileUtils, CreateDirectoryMakesParentsAndAcceptsExisting) {
  test_support::TempFolder tmp;
  auto& files = FileUtils::getInstance();
  // The second call finds the folder already there and still reports success. A plain file in the
  // way, as the target or as a parent, makes it fail.
  EXPECT_TRUE(files.createDirectory(tmp / "x/y/z"));
  EXPECT_TRUE(files.createDirectory(tmp / "x/y/z"));
  put(tmp / "file", "");
  EXPECT_FALSE(files.createDirectory(tmp / "file"));
  EXPECT_FALSE(files.createDirectory(tmp / "file/sub"));
}

}  // namespace
