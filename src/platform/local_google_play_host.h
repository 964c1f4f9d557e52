#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/google_play_host.h"

// The desktop stand-in for the online services: signed out at first, and every submitted score
// and unlocked achievement recorded in "googlePlay.json" in the writable directory, so scripted
// runs and tests can see what the game reported. A damaged file reads as empty.
class LocalGooglePlayHost final : public GooglePlayHost {
 public:
  static constexpr const char* file_name = "googlePlay.json";

  // A developer's account only when a test asks for one; nothing a player can edit makes one.
  explicit LocalGooglePlayHost(bool developer_account = false);

  void start_sign_in() override;
  void sign_out() override;
  bool is_signed_in() override;
  void show_leaderboards() override {}
  void show_achievements() override {}
  // Keeps the best and the last score of each leaderboard.
  void submit_score(int leaderboard, int score) override;
  void unlock_achievement(int number) override;
  bool achievement_unlocked(int number, int flag) override;
  bool admin_account() override { return developer_account_; }
  void open_gpg_screen() override {}

  struct Board {
    int best = 0;
    int last = 0;
    int submissions = 0;
  };
  const std::map<int, Board>& scores() const { return scores_; }
  const std::set<int>& achievements() const { return achievements_; }

  static std::string file_path();
  // Reads the record back from text; false (and nothing changed) when it is not a valid record.
  bool read(const std::string& text);

 private:
  void load();
  void write() const;

  bool developer_account_ = false;
  std::string loaded_from_;
  bool signed_in_ = false;
  std::map<int, Board> scores_;
  std::set<int> achievements_;
};
