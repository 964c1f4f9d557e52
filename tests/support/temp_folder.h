#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// A fresh, empty folder of its own (made with mkdtemp, so parallel test processes never share one),
// removed with everything in it when the object goes. `tag` starts the folder's name so a person
// looking at the temporary folder can tell whose it is.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "tumbrix-test");
  TempFolder(const std::string& tag, const std::filesystem::path& base);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder with a trailing slash: the form the engine takes for its writable folder.
  std::string dir() const { return path_.string() + "/"; }
  // A file or folder inside.
  std::string operator/(const std::string& name) const { return dir() + name; }

  // Whole-file helpers on names relative to the folder; write creates missing parent folders.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Where throwaway folders go when writes must be cheap: the machine's memory-backed folder when it
// has one, the usual temporary folder otherwise.
std::filesystem::path memory_temp_base();

}  // namespace test_support
