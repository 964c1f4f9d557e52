/*
 * Creates a uniquely named folder on construction, offers whole-file access inside it and deletes
 * the tree on destruction.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace test_support {

TempFolder::TempFolder(const std::string& tag)
    : TempFolder(tag, std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::string& tag, const std::filesystem::path& base) {
  std::string pattern = (base / (tag + "-XXXXXX")).string();
  // mkdtemp replaces the X's in the string's own buffer, so afterwards `pattern` holds the real
  // name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder " + pattern);
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overloads report failure without throwing, which would end the program if it
  // escaped a destructor.
  std::error_code ignored;
  // A test may have taken its own rights away to provoke a failed write.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string, so use exists to tell a missing file from
// an empty one.
std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

std::filesystem::path memory_temp_base() {
  std::error_code ignored;
  // With an error_code, a failed lookup counts as false and falls through to the usual folder.
  if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace test_support
