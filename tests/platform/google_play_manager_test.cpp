/*
 * Exercises the manager by installing a host and watching what reaches it: a recording host for
 * the exact arguments, and a file-backed one for what survives between runs. The host has to be
 * installed before the calls under test, and the manager then owns it. Fresh LocalGooglePlayHost
 * objects play the part of a new run, since they take their state from the file.
 */
#include "platform/google_play_manager.h"

#include <gtest/gtest.h>

#include "../progress/recording_host.h"
#include "platform/local_google_play_host.h"
#include "support/writable_dir_test.h"

namespace {

using GooglePlayManagerTest = test_support::WritableDirTest;

TEST_F(GooglePlayManagerTest, ScoresAreSentAsTheirLowThirtyTwoBits) {
  auto recording = std::make_unique<RecordingHost>();
  // Taken before the move, which empties the unique_ptr. It stays valid while the manager keeps
  // this host.
  RecordingHost* host = recording.get();
  GooglePlayManager::get_instance()->set_host(std::move(recording));
  // 2^31 wraps to the lowest int, written as a subtraction because 2147483648 does not fit an int
  // literal; 2^32 + 7 keeps only the 7.
  const std::pair<uint64_t, int> cases[] = {
      {0, 0},
      {2147483647ULL, 2147483647},
      {2147483648ULL, -2147483647 - 1},
      {(1ULL << 32) + 7, 7},
      {0xFFFFFFFFFFFFFFFFULL, -1},
  };
  for (auto [score, sent] : cases) {
    // Leaves just the next submission in the list, so the size check also catches a double send.
    host->scores.clear();
    GooglePlayManager::get_instance()->submit_score(100, score);
    ASSERT_EQ(host->scores.size(), 1u);
    EXPECT_EQ(host->scores[0], std::make_pair(100, sent)) << score;
  }
}

TEST_F(GooglePlayManagerTest, DesktopStandInRecordsToItsFile) {
  GooglePlayManager* manager = GooglePlayManager::get_instance();
  manager->set_host(std::make_unique<LocalGooglePlayHost>());
  EXPECT_FALSE(manager->is_signed_in());
  EXPECT_FALSE(manager->admin_account());
  // Scores and achievements are recorded while still signed out.
  manager->submit_score(0, 500);
  manager->submit_score(0, 300);
  manager->submit_score(101, 9);
  manager->unlock_achievement(50000);
  manager->unlock_achievement(3);
  manager->sign_in();
  EXPECT_TRUE(manager->is_signed_in());

  // A new run reads what the last one recorded.
  LocalGooglePlayHost reread;
  EXPECT_TRUE(reread.is_signed_in());
  EXPECT_EQ(reread.scores().at(0).best, 500);
  // The lower second score replaces the last one but not the best, and both count as submissions.
  EXPECT_EQ(reread.scores().at(0).last, 300);
  EXPECT_EQ(reread.scores().at(0).submissions, 2);
  EXPECT_EQ(reread.scores().at(101).best, 9);
  EXPECT_EQ(reread.achievements(), (std::set<int>{3, 50000}));
  EXPECT_TRUE(reread.achievement_unlocked(3, -1));
  EXPECT_FALSE(reread.achievement_unlocked(4, 0));
  manager->sign_out();
  EXPECT_FALSE(LocalGooglePlayHost().is_signed_in());
}

TEST_F(GooglePlayManagerTest, DamagedStandInFileReadsAsEmpty) {
  // In the final input only achievement 7 and board 3 are usable. The number 1 is not a bool, "x"
  // is not an id, 5 is not a board, and the text "9" leaves best at 0.
  const std::string inputs[] = {
      "",
      "{",
      "[]",
      "null",
      std::string(100, '['),
      R"({"signedIn": 1, "scores": {"x": {"best": 1}, "2": 5, "3": {"best": "9"}},
          "achievements": [1.5, "2", 7, null]})",
  };
  for (const std::string& input : inputs) {
    write(LocalGooglePlayHost::file_name, input);
    LocalGooglePlayHost host;
    EXPECT_FALSE(host.is_signed_in()) << input;
    EXPECT_TRUE(host.achievements().empty() || host.achievements() == std::set<int>{7}) << input;
    for (const auto& [id, board] : host.scores()) {
      EXPECT_EQ(id, 3) << input;
      EXPECT_EQ(board.best, 0) << input;
    }
    host.unlock_achievement(8);
    // A damaged file must not block later writes, so a new host has to find the achievement.
    EXPECT_TRUE(LocalGooglePlayHost().achievement_unlocked(8, 0)) << input;
  }
}

TEST_F(GooglePlayManagerTest, SyncRunsTheInstalledHandler) {
  int runs = 0;
  GooglePlayManager::get_instance()->sync_achievements();  // nothing installed: nothing happens
  // The handler refers to a local variable, so it may only run while this test is still active.
  GooglePlayManager::get_instance()->set_sync_handler([&runs] { ++runs; });
  GooglePlayManager::get_instance()->sync_achievements();
  EXPECT_EQ(runs, 1);
}

}  // namespace
