/*
 * Stands in for the platform service by storing calls in public vectors, which tests read and
 * clear, and by answering questions from `unlocked_there`.
 */
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/google_play_host.h"

// A host that remembers every call, and answers "unlocked there" for the numbers it is given.
class RecordingHost : public GooglePlayHost {
 public:
  void start_sign_in() override {}
  void sign_out() override {}
  bool is_signed_in() override { return true; }
  void show_leaderboards() override {}
  void show_achievements() override {}
  void submit_score(int leaderboard, int score) override {
    scores.emplace_back(leaderboard, score);
  }
  // Repeats are kept in call order, so a double report stays visible.
  void unlock_achievement(int number) override { unlocked.push_back(number); }
  bool achievement_unlocked(int number, int flag) override {
    // The question is recorded whatever the answer will be.
    questions.emplace_back(number, flag);
    return unlocked_there.count(number) > 0;
  }
  bool admin_account() override { return false; }
  void open_gpg_screen() override {}

  std::vector<std::pair<int, int>> scores;
  std::vector<int> unlocked;
  std::vector<std::pair<int, int>> questions;
  std::set<int> unlocked_there;
};
