/*
 * Passes the game's requests for online services to whichever host is installed, beginning with
 * the local one. The manager keeps just that host and an optional sync handler.
 */
#include "platform/google_play_manager.h"

#include "engine/platform/log.h"
#include "platform/local_google_play_host.h"

GooglePlayManager* GooglePlayManager::get_instance() {
  // Built on the first call; the language guarantees a single construction even when threads race
  // here.
  static GooglePlayManager instance;
  return &instance;
}

GooglePlayManager::GooglePlayManager() : host_(std::make_unique<LocalGooglePlayHost>()) {}

void GooglePlayManager::set_host(std::unique_ptr<GooglePlayHost> host) {
  // A null host is ignored, so host_ always points to something and the forwarding methods need no
  // check.
  if (host) host_ = std::move(host);
}

GooglePlayHost& GooglePlayManager::get_host() { return *host_; }

void GooglePlayManager::sign_in() { host_->start_sign_in(); }
void GooglePlayManager::sign_out() { host_->sign_out(); }
bool GooglePlayManager::is_signed_in() { return host_->is_signed_in(); }

void GooglePlayManager::show_leaderboard() {
  engine::log("Showing leaderboards");
  host_->show_leaderboards();
}

void GooglePlayManager::show_achievements() {
  engine::log("Showing achievements");
  host_->show_achievements();
}

void GooglePlayManager::submit_score(int leaderboard, uint64_t score) {
  // 4294967301 (2^32 + 5) is sent as 5, and 3000000000 arrives as the negative number -1294967296.
  host_->submit_score(leaderboard, static_cast<int32_t>(static_cast<uint32_t>(score)));
}

void GooglePlayManager::unlock_achievement(int number) { host_->unlock_achievement(number); }

bool GooglePlayManager::achievement_unlocked(int number, int flag) {
  return host_->achievement_unlocked(number, flag);
}

bool GooglePlayManager::admin_account() { return host_->admin_account(); }
void GooglePlayManager::open_gpg_screen() { host_->open_gpg_screen(); }

void GooglePlayManager::set_sync_handler(std::function<void()> handler) {
  sync_handler_ = std::move(handler);
}

void GooglePlayManager::sync_achievements() {
  // Does nothing until a handler is installed, since calling an empty std::function would throw.
  if (sync_handler_) sync_handler_();
}
