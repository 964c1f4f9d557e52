/*
 * Finds and reads files through the search paths and writes them so that a reader meets either the
 * old contents or the new. Writes go directly to writeNow() or, with write-behind on, through a
 * FileWriter that calls writeNow() from its own thread. Reads, size queries and removals first
 * settle a pending write of the same path. The writable folder is guarded by a lock file, and
 * leftover temporary files are cleared out once that lock is held. Files that cannot be parsed can
 * be set aside and reported later through takeDamagedFiles().
 */
#include "engine/platform/file_utils.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/platform/file_writer.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// Temporary save files are hidden siblings of their target: ".<name>.tmp-XXXXXX".
constexpr std::string_view kTempMarker = ".tmp-";

// An empty folder stays empty, so that joining it with a name gives a relative path rather than
// one at the file system root.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write() may accept fewer bytes than asked: if it takes 4 of 10, the loop goes on with the
// remaining 6. An interrupted call is simply repeated.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder's entry is on disk too. Some file systems cannot sync
// a folder at all; there the rename is as durable as it gets.
bool syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return ok;
}

template <typename Container>
std::optional<Container> readWhole(const std::string& fullPath) {
  // Opening a pipe could block and a folder has no contents to read, so both count as missing. An
  // empty regular file gives an empty container, not nullopt.
  if (!isRegularFile(fullPath)) return std::nullopt;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return std::nullopt;
  Container out;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return out;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

void FileUtils::setWriteBehind(bool on) {
  if (on == (writer_ != nullptr)) return;
  if (on) {
    writer_ = std::make_unique<FileWriter>([this](const std::string& path, const std::string& bytes) {
      return writeNow(bytes.data(), bytes.size(), path);
    });
  } else {
    writer_.reset();  // writes out what is queued first
  }
}

void FileUtils::holdWrites(bool on) const {
  if (writer_) writer_->hold(on);
}

void FileUtils::finishWrites() const {
  if (writer_) writer_->finish();
}

// Without a writer there is no outcome to collect, because the write call itself returned the
// result.
std::optional<bool> FileUtils::takeWriteOutcome(const std::string& fullPath) const {
  if (!writer_) return std::nullopt;
  return writer_->takeOutcome(fullPath);
}

long long FileUtils::writesDone() const { return writer_ ? writer_->writesDone() : 0; }

// Brings the disk up to date for one path before it is read, replaced or removed. Without this a
// read could miss queued bytes, and an older queued write could land after a newer direct one or
// bring back a removed file.
void FileUtils::settle(const std::string& path) const {
  if (writer_ && writer_->isPending(path)) writer_->finish();
}

std::string FileUtils::defaultWritablePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // SDL builds its path from this variable, and the XDG rules accept absolute paths only.
  // Unsetting a relative or empty value makes SDL fall back to its default location.
  if (xdg && xdg[0] != '/') ::unsetenv("XDG_DATA_HOME");
  char* pref = SDL_GetPrefPath("", "tumbrix");
  if (!pref) {
    log("no per-user data folder (%s); saving in the working folder", SDL_GetError());
    return "./";
  }
  std::string path = withSlash(pref);
  SDL_free(pref);
  return path;
}

std::string FileUtils::getWritablePath() const {
  if (writablePath_.empty()) writablePath_ = defaultWritablePath();
  return writablePath_;
}

void FileUtils::setResourceRoot(const std::string& dir) { resourceRoot_ = withSlash(dir); }

bool FileUtils::setWritablePath(const std::string& dir) {
  if (dir.empty()) {
    log("the writable folder cannot be empty");
    return false;
  }
  // The new folder is checked before anything is given up, so a failure leaves the old folder and
  // its lock in place.
  if (!createDirectory(dir)) {
    log("cannot use '%s' as the writable folder", dir.c_str());
    return false;
  }
  // Queued writes belong to the old folder and must land while its lock is still held. The new
  // folder stays unlocked until lockWritablePath() is called.
  finishWrites();
  releaseLock();
  writablePath_ = withSlash(dir);
  return true;
}

FileUtils::FolderLock FileUtils::lockWritablePath() {
  // flock() locks belong to the open file, so a second open in this same process would clash with
  // our own lock and report HeldElsewhere.
  releaseLock();
  const std::string dir = getWritablePath();
  const std::string path = dir + kLockFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("cannot open the lock file '%s': %s", path.c_str(), std::strerror(errno));
    return FolderLock::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once because close() may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FolderLock::HeldElsewhere;
    log("cannot lock '%s': %s", path.c_str(), std::strerror(error));
    return FolderLock::Failed;
  }
  // The descriptor stays open for as long as the lock is wanted; closing it gives the lock up.
  lockFd_ = fd;
  finishWrites();  // none of the writer's own temporary files is stale
  // Done only under the lock: without it, these files could be saves that another running copy is
  // still writing.
  removeStaleTempFiles(dir);
  return FolderLock::Taken;
}

void FileUtils::releaseLock() {
  if (lockFd_ < 0) return;
  ::close(lockFd_);
  lockFd_ = -1;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), path);
  } else {
    searchPaths_.push_back(path);
  }
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return searchPaths_; }

// Returns the first regular file found, or an empty string. With root "/r/", search path "img" and
// name "a.png", it tries "/r/img/a.png", then "/r/a.png", then "a.png" in the working folder.
// Earlier search paths win, and an absolute name is not searched for.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (name.front() == '/') return isRegularFile(name) ? name : "";
  for (const auto& dir : searchPaths_) {
    std::string base =
        !dir.empty() && dir.front() == '/' ? withSlash(dir) : resourceRoot_ + withSlash(dir);
    std::string candidate = base + name;
    if (isRegularFile(candidate)) return candidate;
  }
  if (!resourceRoot_.empty() && isRegularFile(resourceRoot_ + name)) return resourceRoot_ + name;
  return isRegularFile(name) ? name : "";
}

std::string FileUtils::resolveForRead(const std::string& path) const {
  return fullPathForFilename(path);
}

bool FileUtils::isFileExist(const std::string& path) const {
  settle(path);
  return !resolveForRead(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const { return isDirectory(path); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path) const {
  settle(path);
  // Running out of memory on a huge file throws; the caller sees that as an unreadable file.
  try {
    return readWhole<std::string>(resolveForRead(path));
  } catch (const std::exception& e) {
    log("cannot read '%s': %s", path.c_str(), e.what());
    return std::nullopt;
  }
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(
    const std::string& path) const {
  settle(path);
  try {
    return readWhole<std::vector<unsigned char>>(resolveForRead(path));
  } catch (const std::exception& e) {
    log("cannot read '%s': %s", path.c_str(), e.what());
    return std::nullopt;
  }
}

bool FileUtils::writeStringToFile(std::string_view data, const std::string& fullPath) const {
  return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::writeStringToFileNow(std::string_view data, const std::string& fullPath) const {
  settle(fullPath);
  return writeNow(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& fullPath) const {
  return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

// A write that keeps failing (a full disk fails every save of every move) is logged once per
// file until a write of that file works again.
void FileUtils::logWriteFailure(const std::string& path, const char* reason) const {
  try {
    std::lock_guard<std::mutex> guard(writeFailingMutex_);  // the write-behind thread writes too
    if (!writeFailing_.insert(path).second) return;
  } catch (...) {
    // Out of memory: log it every time rather than not at all.
  }
  log("cannot write '%s': %s", path.c_str(), reason);
}

// With write-behind on, true means no more than queued; the real result comes later through
// takeWriteOutcome(). The bytes are copied because the caller's buffer may be gone by the time
// they are written.
bool FileUtils::writeBytes(const char* data, size_t size, const std::string& fullPath) const {
  if (!writer_) return writeNow(data, size, fullPath);
  try {
    writer_->queue(fullPath, std::string(data, size));
    return true;
  } catch (...) {
    log("cannot queue '%s': out of memory", fullPath.c_str());
    return false;
  }
}

bool FileUtils::writeNow(const char* data, size_t size, const std::string& fullPath) const {
  try {
    if (fullPath.empty() || fullPath.back() == '/') {
      logWriteFailure(fullPath, "not a file name");
      return false;
    }
    // Only a regular file (or none) is replaced: renaming over a device, a pipe or a folder
    // would destroy it rather than write into it.
    struct stat existing;
    if (::stat(fullPath.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
      logWriteFailure(fullPath, "not a regular file");
      return false;
    }
    // "/s/a.json" gives dir "/s/" and the template "/s/.a.json.tmp-XXXXXX". The temporary file
    // must be in the target's folder because rename() cannot cross file systems.
    auto slash = fullPath.rfind('/');
    std::string dir = slash == std::string::npos ? "." : fullPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    std::string temp = withSlash(dir) + "." + name + std::string(kTempMarker) + "XXXXXX";

    // mkstemp() fills in the X characters in place, so temp holds the real name from here on. It
    // creates the file for the owner alone, hence the fchmod() below.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
      logWriteFailure(fullPath, std::strerror(errno));
      return false;
    }
    // The contents are synced before the rename; otherwise a crash could leave the final name on
    // an incomplete file. The chain stops at the first failure, so errno belongs to that step.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close() can report a delayed write error, which must also prevent the rename. An earlier
    // error keeps its own errno.
    if (::close(fd) != 0 && ok) {
      ok = false;
      savedErrno = errno;
    }
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
      ok = false;
      savedErrno = errno;
    }
    if (!ok) {
      ::unlink(temp.c_str());
      logWriteFailure(fullPath, std::strerror(savedErrno));
      return false;
    }
    {
      std::lock_guard<std::mutex> guard(writeFailingMutex_);
      writeFailing_.erase(fullPath);
    }
    // At this point the new contents are already in place; false means that the rename may not
    // survive a power loss.
    if (!syncDirectory(dir)) {
      log("wrote '%s' but could not sync its folder: %s", fullPath.c_str(), std::strerror(errno));
      return false;
    }
    return true;
  } catch (...) {
    log("cannot write '%s': out of memory", fullPath.c_str());
    return false;
  }
}

long long FileUtils::getFileSize(const std::string& path) const {
  settle(path);
  std::string full = resolveForRead(path);
  struct stat st;
  if (full.empty() || ::stat(full.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}

// Takes the path as given, without the search paths, so a resource found by searching is not
// deleted by accident.
bool FileUtils::removeFile(const std::string& path) const {
  settle(path);
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  // The return value is false when the folder already exists, so success is judged by whether the
  // folder is there afterwards.
  std::filesystem::create_directories(path, ec);
  return isDirectory(path);
}

// Accepts ".a.tmp-abc123": 13 characters, marker at 2, and 13 - 2 - 5 leaves the 6 random ones. A
// marker at 1 or less would mean there is no name between the dot and the marker, so
// "..tmp-abc123" is refused.
bool FileUtils::isTempFileName(std::string_view name) {
  if (name.size() < 1 + kTempMarker.size() + 6 || name.front() != '.') return false;
  auto marker = name.rfind(kTempMarker);
  return marker != std::string_view::npos && marker > 1 &&
         name.size() - marker - kTempMarker.size() == 6;
}

void FileUtils::keepDamagedFile(const std::string& path, const std::string& reason) {
  const std::string kept = path + ".damaged";
  // Moving the file away keeps the next save from overwriting it. An earlier ".damaged" copy of
  // the same file is replaced.
  if (::rename(path.c_str(), kept.c_str()) == 0) {
    log("'%s' cannot be read (%s); kept as '%s', starting from defaults", path.c_str(),
        reason.c_str(), kept.c_str());
  } else {
    log("'%s' cannot be read (%s) nor kept aside (%s); starting from defaults", path.c_str(),
        reason.c_str(), std::strerror(errno));
  }
  try {
    // Recorded whether or not the rename worked, so the caller hears of both cases.
    damaged_.push_back({path, reason});
  } catch (...) {
    // Out of memory: the log line is the trace.
  }
}

std::vector<FileUtils::DamagedFile> FileUtils::takeDamagedFiles() {
  std::vector<DamagedFile> taken;
  // The swap empties the record, so each damaged file is handed over once.
  taken.swap(damaged_);
  return taken;
}

int FileUtils::removeStaleTempFiles(const std::string& dir) const {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* entry = ::readdir(d)) {
    if (!isTempFileName(entry->d_name)) continue;
    std::string path = withSlash(dir) + entry->d_name;
    // The name alone is not enough: a folder that happens to match the pattern is left alone and
    // not counted.
    if (isRegularFile(path) && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace engine
