#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/google_play_host.h"

// The game's side of the online services (sign-in, leaderboards, achievements). It forwards to a
// host: the phone's host activity, or the local stand-in that desktop builds start with.
class GooglePlayManager {
 public:
  static GooglePlayManager* get_instance();

  // Replaces the host (the phone's start-up installs its bridge; tests install fakes).
  void set_host(std::unique_ptr<GooglePlayHost> host);
  GooglePlayHost& get_host();

  void sign_in();
  void sign_out();
  bool is_signed_in();
  void show_leaderboard();
  void show_achievements();
  // The service takes 32-bit scores; higher ones are sent as their low 32 bits.
  void submit_score(int leaderboard, uint64_t score);
  void unlock_achievement(int number);
  bool achievement_unlocked(int number, int flag);
  bool admin_account();
  void open_gpg_screen();

  // The host asks for this after sign-in; the achievement table installs the handler that pulls
  // the platform's unlocks and pushes the local ones.
  void set_sync_handler(std::function<void()> handler);
  void sync_achievements();

 private:
  GooglePlayManager();

  std::unique_ptr<GooglePlayHost> host_;
  std::function<void()> sync_handler_;
};
