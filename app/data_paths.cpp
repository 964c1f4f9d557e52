/*
 * Picks the folder the assets are read from and readies the writable folder for the file
 * utilities. findAssetRoot walks the list from assetRootCandidates and stops at the first entry
 * that is a directory, so the order of the pushes is the order of preference. prepareWritableDir
 * is separate from that search: it sets the path, locks it and writes a probe file, and returns at
 * the first step that fails.
 */
#include "data_paths.h"

#include <sys/stat.h>

#include "engine/platform/file_utils.h"

namespace {

bool isDirectory(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as one.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string withSlash(std::string dir) {
  // An empty string stays empty, since a lone slash would name the file system's root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::vector<std::string> assetRootCandidates(const std::string& option,
                                             const std::string& executableDir) {
  if (!option.empty()) return {withSlash(option)};
  std::vector<std::string> out;
  if (!executableDir.empty()) {
    out.push_back(withSlash(executableDir) + "assets/");
#ifdef TUMBRIX_ASSETS_FROM_BIN
    out.push_back(withSlash(withSlash(executableDir) + TUMBRIX_ASSETS_FROM_BIN));
#endif
  }
#ifdef TUMBRIX_SOURCE_ASSETS
  out.push_back(withSlash(TUMBRIX_SOURCE_ASSETS));
#endif
#ifdef TUMBRIX_INSTALLED_ASSETS
  out.push_back(withSlash(TUMBRIX_INSTALLED_ASSETS));
#endif
  return out;
}

std::string findAssetRoot(const std::string& option, const std::string& executableDir) {
  for (const auto& candidate : assetRootCandidates(option, executableDir)) {
    if (isDirectory(candidate)) return candidate;
  }
  return "";
}

std::string prepareWritableDir(const std::string& option) {
  auto& files = engine::FileUtils::getInstance();
  std::string dir = option.empty() ? engine::FileUtils::defaultWritablePath() : option;
  if (!files.setWritablePath(dir)) {
    return "cannot create the data folder '" + dir + "'";
  }
  // Locked before the probe, so a second game is turned away before it writes one.
  switch (files.lockWritablePath()) {
    case engine::FileUtils::FolderLock::Taken:
      break;
    case engine::FileUtils::FolderLock::HeldElsewhere:
      return "the game is already running on the data folder '" + dir + "'";
    case engine::FileUtils::FolderLock::Failed:
      return "cannot lock the data folder '" + dir + "'";
  }
  // A folder that exists but refuses files would only show up at the first save; find out now.
  std::string probe = files.getWritablePath() + ".write-check";
  if (!files.writeStringToFileNow("ok", probe)) {
    return "cannot write in the data folder '" + dir + "'";
  }
  files.removeFile(probe);
  return "";
}
