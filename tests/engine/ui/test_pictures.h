#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

// Small pictures written by the tests themselves, so the widget tests do not depend on the look of
// the game's generated assets. Each picture is a filled rectangle with a darker one-pixel border.
class TestPictures {
 public:
  TestPictures();
  ~TestPictures();
  TestPictures(const TestPictures&) = delete;
  TestPictures& operator=(const TestPictures&) = delete;

  // Writes (once) a w x h picture of the colour 0xRRGGBB and returns its path.
  std::string rect(const std::string& name, int w, int h, std::uint32_t rgb);
  // A disc of diameter d in the colour, transparent around it.
  std::string disc(const std::string& name, int d, std::uint32_t rgb);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  test_support::TempFolder temp_;
  std::filesystem::path folder_;
};
