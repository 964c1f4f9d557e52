/*
 * Keeps the sign-in state, scores and achievements in memory and mirrors them in one JSON file.
 * The calls that use this record go through load() first, which reads the file again only when its
 * path has changed, and those that change something then rewrite the whole file through write().
 * Parsing sits apart in read(), which load() feeds with the file's text.
 */
#include "platform/local_google_play_host.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/platform/file_utils.h"
#include "persistence/json_wrapper.h"

namespace {

// The whole key must be a number that fits an int: "12" gives 12, while "", "12a", " 12" and a
// value beyond int give nullopt.
std::optional<int> int_from_key(const std::string& key) {
  int value = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string LocalGooglePlayHost::file_path() {
  return engine::FileUtils::getInstance().getWritablePath() + file_name;
}

LocalGooglePlayHost::LocalGooglePlayHost(bool developer_account)
    : developer_account_(developer_account) {
  load();
}

void LocalGooglePlayHost::load() {
  // The record follows the writable folder, which start-up may set after the first call.
  if (loaded_from_ == file_path()) return;
  // Remembered before the file is looked at, so a missing or unusable file is not tried again on
  // each call. The clearing below keeps one folder's record from leaking into another's.
  loaded_from_ = file_path();
  signed_in_ = false;
  scores_.clear();
  achievements_.clear();
  auto& files = engine::FileUtils::getInstance();
  long long size = files.getFileSize(loaded_from_);
  if (size < 0 || size > static_cast<long long>(JsonWrapper::kMaxBytes)) return;
  if (auto text = files.getStringFromFile(loaded_from_)) read(*text);
}

bool LocalGooglePlayHost::read(const std::string& text) {
  auto document = JsonWrapper::parse(text);
  if (!document || !document->is_object()) return false;
  // Everything is gathered in locals and moved in at the end. Bad parts are dropped singly: {"3":
  // {"best": 50}, "x": {}} under "scores" gives board 3 with best 50 and zeros, and skips "x".
  bool signed_in = false;
  std::map<int, Board> scores;
  std::set<int> achievements;
  if (auto it = document->find("signedIn"); it != document->end()) {
    signed_in = json_to<bool>(*it).value_or(false);
  }
  if (auto it = document->find("scores"); it != document->end() && it->is_object()) {
    for (auto& [key, entry] : it->items()) {
      auto id = int_from_key(key);
      if (!id || !entry.is_object()) continue;
      Board board;
      if (entry.contains("best")) board.best = json_to<int>(entry["best"]).value_or(0);
      if (entry.contains("last")) board.last = json_to<int>(entry["last"]).value_or(0);
      if (entry.contains("submissions")) {
        board.submissions = json_to<int>(entry["submissions"]).value_or(0);
      }
      // Keys such as "7" and "07" name the same board; the one walked later replaces the other.
      scores[*id] = board;
    }
  }
  if (auto it = document->find("achievements"); it != document->end() && it->is_array()) {
    for (const auto& entry : *it) {
      if (auto number = json_to<int>(entry)) achievements.insert(*number);
    }
  }
  signed_in_ = signed_in;
  scores_ = std::move(scores);
  achievements_ = std::move(achievements);
  return true;
}

void LocalGooglePlayHost::write() const {
  json document = json::object();
  document["signedIn"] = signed_in_;
  json scores = json::object();
  for (const auto& [id, board] : scores_) {
    scores[std::to_string(id)] = {
        {"best", board.best}, {"last", board.last}, {"submissions", board.submissions}};
  }
  document["scores"] = scores;
  document["achievements"] = json(achievements_);
  engine::FileUtils::getInstance().writeStringToFile(document.dump(2), file_path());
}

void LocalGooglePlayHost::start_sign_in() {
  load();
  signed_in_ = true;
  write();
}

void LocalGooglePlayHost::sign_out() {
  load();
  signed_in_ = false;
  write();
}

bool LocalGooglePlayHost::is_signed_in() {
  load();
  return signed_in_;
}

void LocalGooglePlayHost::submit_score(int leaderboard, int score) {
  load();
  Board& board = scores_[leaderboard];
  // The first score is taken as it is, so the initial 0 cannot beat a negative one: -5 then -9
  // leaves best -5 and last -9.
  board.best = board.submissions == 0 ? score : std::max(board.best, score);
  board.last = score;
  board.submissions = board.submissions == std::numeric_limits<int>::max() ? board.submissions
                                                                           : board.submissions + 1;
  write();
}

void LocalGooglePlayHost::unlock_achievement(int number) {
  load();
  // A repeated unlock inserts nothing and so costs no file write.
  if (achievements_.insert(number).second) write();
}

bool LocalGooglePlayHost::achievement_unlocked(int number, int /*flag*/) {
  load();
  return achievements_.count(number) > 0;
}
