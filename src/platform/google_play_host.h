#pragma once

// What the game asks of the online-services host. On a phone the host activity answers over JNI;
// on desktop a local stand-in keeps the answers in a file.
class GooglePlayHost {
 public:
  virtual ~GooglePlayHost() = default;

  virtual void start_sign_in() = 0;
  virtual void sign_out() = 0;
  virtual bool is_signed_in() = 0;
  virtual void show_leaderboards() = 0;
  virtual void show_achievements() = 0;
  virtual void submit_score(int leaderboard, int score) = 0;
  virtual void unlock_achievement(int number) = 0;
  virtual bool achievement_unlocked(int number, int flag) = 0;
  virtual bool admin_account() = 0;
  virtual void open_gpg_screen() = 0;
};
