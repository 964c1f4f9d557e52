#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileWriter;

// Where the game finds its assets and keeps the player's files. Every write replaces the old file
// atomically, so a crash or a full disk leaves the old file or the new one, never a torn one.
class FileUtils {
 public:
  static FileUtils& getInstance();

  // The folder for everything the player owns; always ends with '/'. Until set, the per-user data
  // folder of the desktop.
  std::string getWritablePath() const;
  // Creates the folder when missing; on failure logs, keeps the old folder and returns false.
  // Any lock on the previous folder is let go.
  bool setWritablePath(const std::string& dir);

  // Claims the writable folder for this process: an exclusive lock on its lock file, held until
  // another folder is set or the process ends, so two games never write the same files. Only
  // with the lock are the temporary files an interrupted save left behind removed (another
  // running game's would be writes in flight).
  enum class FolderLock { Taken, HeldElsewhere, Failed };
  FolderLock lockWritablePath();
  static constexpr const char* kLockFileName = "tumbrix.lock";

  // The per-user data folder of the desktop. An empty or relative XDG_DATA_HOME is treated as
  // unset first: SDL would otherwise create the folder at the root of the file system.
  static std::string defaultWritablePath();

  // The folder the game's assets live in. Relative search paths are taken inside it, and a name
  // no search path holds is tried there before the working folder. Empty: the working folder.
  void setResourceRoot(const std::string& dir);
  const std::string& getResourceRoot() const { return resourceRoot_; }

  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const;

  // Absolute names as they are if they exist; relative names tried against each search path in
  // order, then in the resource root, then as they are. "" when nothing is found.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;

  std::optional<std::string> getStringFromFile(const std::string& path) const;
  std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& path) const;

  // Atomic replace; false on any failure with the old file untouched. Never throws.
  bool writeStringToFile(std::string_view data, const std::string& fullPath) const;
  bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

  // The same atomic replace done at once even while writing behind, for a file whose outcome is
  // needed on the spot (a dump a script asks for).
  bool writeStringToFileNow(std::string_view data, const std::string& fullPath) const;

  // Writing behind: from now on the two writes above hand their bytes to one writer thread and
  // return true at once; the outcome of each file's write is picked up with takeWriteOutcome().
  // Reading, sizing or removing a file whose write is still queued first waits for the writer.
  // Turning it off writes out everything queued and stops the thread.
  void setWriteBehind(bool on);
  bool isWritingBehind() const { return writer_ != nullptr; }
  // Holds queued writes back (they coalesce) until released; see FileWriter::hold.
  void holdWrites(bool on) const;
  // Waits until every queued write is done (going to the background, leaving the program).
  void finishWrites() const;
  // The outcome of the latest write of the file the writer finished since the last call.
  std::optional<bool> takeWriteOutcome(const std::string& fullPath) const;
  // Writes the writer thread has done so far (a file queued many times before its write began
  // counts once); 0 without a writer.
  long long writesDone() const;

  // Size in bytes, -1 when the file is absent.
  long long getFileSize(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  // Creates the folder and its parents; true when it exists afterwards.
  bool createDirectory(const std::string& path) const;

  // A player's file that cannot be read is not silently lost when its defaults replace it: it is
  // kept beside the new file as "<name>.damaged" (the newest damaged copy only), with one log
  // line naming the file and the reason, and remembered until the game has told the player.
  struct DamagedFile {
    std::string path;
    std::string reason;
  };
  void keepDamagedFile(const std::string& path, const std::string& reason);
  // The files kept since the last call (the game tells the player of them once).
  std::vector<DamagedFile> takeDamagedFiles();

  // Removes the temporary files an interrupted save left in a folder; returns how many went.
  int removeStaleTempFiles(const std::string& dir) const;
  // Whether a file name is one of our temporary save files (they are never read as data).
  static bool isTempFileName(std::string_view name);

 private:
  FileUtils() = default;
  std::string resolveForRead(const std::string& path) const;
  bool writeBytes(const char* data, size_t size, const std::string& fullPath) const;
  void logWriteFailure(const std::string& path, const char* reason) const;
  bool writeNow(const char* data, size_t size, const std::string& fullPath) const;
  // Waits for the writer when a write of the file is still queued.
  void settle(const std::string& path) const;

  void releaseLock();

  mutable std::string writablePath_;
  int lockFd_ = -1;
  std::vector<DamagedFile> damaged_;
  mutable std::set<std::string> writeFailing_;  // files whose last write failed and was logged
  mutable std::mutex writeFailingMutex_;
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  std::unique_ptr<FileWriter> writer_;
};

}  // namespace engine
