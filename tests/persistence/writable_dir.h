#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"

// Every test gets an empty writable directory of its own and a pinned clock; each test case runs
// in its own process, so the game's singletons start fresh.
class WritableDirTest : public ::testing::Test {
 protected:
  // 2026-01-01 00:00:00 UTC
  static constexpr long long kStartNs = 1767225600LL * 1000000000LL;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumbrix-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(engine::FileUtils::getInstance().setWritablePath(dir_));
    engine::Clock::pin(kStartNs);
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string path(const std::string& name) const {
    return engine::FileUtils::getInstance().getWritablePath() + name;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

  std::string dir_;
};
