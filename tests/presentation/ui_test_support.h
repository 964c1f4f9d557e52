#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/file_utils.h"
#include "support/temp_folder.h"

// A throw-away asset root and writable folder for one test process: tests build exactly the theme
// folders a case needs, so they do not depend on the look of the shipped assets.
class TempAssets {
  test_support::TempFolder folder_{"tumbrix-ui"};  // first: `root` is made from it

 public:
  TempAssets() : root(folder_.path()) {
    std::filesystem::create_directories(root / "writable");
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath((root / "writable").string() + "/");
    files.setSearchPaths({(root / "assets").string() + "/"});
  }
  // Writes a file below the asset root, creating its folders.
  void write(const std::string& relative, const std::string& content = "x") const {
    std::filesystem::path path = root / "assets" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // Writes a file into the writable folder (the player's settings and store).
  void write_writable(const std::string& name, const std::string& content) const {
    std::ofstream(root / "writable" / name, std::ios::binary) << content;
  }
  bool exists(const std::string& relative) const {
    return std::filesystem::exists(root / "assets" / relative);
  }

  std::filesystem::path root;
};
