#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/file_utils.h"
#include "support/game_files.h"
#include "support/temp_folder.h"

namespace test_support {

// Every test gets an empty writable folder of its own and a pinned clock; each test case runs in
// its own process, so the game's singletons start fresh.
class WritableDirTest : public ::testing::Test {
 protected:
  static constexpr long long kStartNs = kNewYear2026Ns;

  void SetUp() override {
    folder_ = std::make_unique<TempFolder>("tumbrix-test");
    dir_ = folder_->path().string();
    ASSERT_TRUE(engine::FileUtils::getInstance().setWritablePath(dir_));
    pin_clock(kStartNs);
  }

  void TearDown() override { folder_.reset(); }

  std::string path(const std::string& name) const {
    return engine::FileUtils::getInstance().getWritablePath() + name;
  }
  std::string read(const std::string& name) const { return folder_->read(name); }
  void write(const std::string& name, const std::string& bytes) const {
    folder_->write(name, bytes);
  }
  bool exists(const std::string& name) const { return folder_->exists(name); }

  std::unique_ptr<TempFolder> folder_;
  // The folder, without a trailing slash.
  std::string dir_;
};

}  // namespace test_support
