#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "persistence/preference_manager.h"
#include "platform/google_play_manager.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"
#include "recording_host.h"
#include "support/writable_dir_test.h"

// A fresh player in an empty writable directory, with the platform calls and the sounds recorded
// and the level-up's rare bonus switched off unless a test wants it.
class ProgressTest : public test_support::WritableDirTest {
 protected:
  void SetUp() override {
    test_support::WritableDirTest::SetUp();
    engine::KeyValueStore::getInstance().reload();
    auto recording = std::make_unique<RecordingHost>();
    host = recording.get();
    GooglePlayManager::get_instance()->set_host(std::move(recording));
    ProgressHooks::reset();
    AchievementManager::listen_to_store();
    ProgressHooks::roll = [](int) { return false; };
    ProgressHooks::play_sound = [this](const std::string& sound) { sounds.push_back(sound); };
    ProgressHooks::mode_is_running = [this](int mode) { return mode == running_mode; };
  }

  // Starts the program again on the same files.
  void restart() {
    AchievementManager::destroy_instance();
    StoreManager::destroy_instance();
    PreferenceManager::destroy_instance();
    engine::KeyValueStore::getInstance().reload();
  }

  RecordingHost* host = nullptr;
  std::vector<std::string> sounds;
  int running_mode = -1;
};
