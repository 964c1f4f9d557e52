/*
 * Finds asset files through the search paths, checks and splits their names, and reads small text
 * files whole.
 */
#include "engine/render/asset_path.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/file_utils.h"

namespace engine {

std::string resolveAssetPath(const std::string& name) {
  if (name.empty()) return "";
  std::string full = FileUtils::getInstance().fullPathForFilename(name);
  // Passing an error code makes a failed check count as "not a file" instead of throwing.
  std::error_code error;
  // A folder of the same name is no picture.
  if (!full.empty() && !std::filesystem::is_regular_file(full, error)) return "";
  return full;
}

bool isSafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    // Only a whole component counts: "a/../b" is refused, while "a..b" passes.
    if (slash - start == 2 && name.compare(start, 2, "..") == 0) return false;
    start = slash + 1;
  }
  return true;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // "fonts/a.png" gives "fonts/", ready to have a page name appended.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string& error) {
  std::error_code code;
  const auto size = std::filesystem::file_size(path, code);
  if (code) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  // Refused before the buffer is allocated, so a huge file costs no memory.
  if (size > maxBytes) {
    error = path + " is too large";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // A file that shrank since it was measured fails here, so a partial text is never returned.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
