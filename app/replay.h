#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game_input.h"

// A recorded game: how it started (the pinned clock, what it was started on, every file of the
// writable folder), every input with the frame it came before, and how it ended. Played back, the
// same inputs at the same frames give the same game, which the end is checked against.
struct Replay {
  struct Input {
    long long frame = 0;  // the input came after this many frames
    game_input::Input input;
  };
  // What a replay must come out with: the screen, the board and score of a running level, and a
  // fingerprint of every file the game left in the writable folder.
  struct End {
    long long frames = 0;
    nlohmann::json state;
    std::map<std::string, std::string> files;  // path in the folder -> fingerprint
  };

  long long clockMs = 0;
  std::optional<int> mode;
  std::string testScene;
  bool developerAccount = false;
  std::map<std::string, std::string> startFiles;  // path in the folder -> bytes
  std::vector<Input> inputs;
  End end;
};

nlohmann::json replayToJson(const Replay& replay);
// Null and a reason when the document is not a recording this program can play.
std::optional<Replay> replayFromJson(const nlohmann::json& document, std::string& error);

// Every regular file under dir, by its path relative to dir ('/'-separated). The window's
// remembered size belongs to the desktop, not to the game, and is left out.
std::map<std::string, std::string> readFolder(const std::string& dir);
// Writes the files under dir; false when one cannot be written or a path would leave dir.
bool writeFolder(const std::string& dir, const std::map<std::string, std::string>& files);
// A 64-bit FNV-1a fingerprint as 16 hex digits.
std::string fingerprint(const std::string& bytes);
std::map<std::string, std::string> fingerprints(const std::map<std::string, std::string>& files);

// What differs between a recorded end and a replayed one, one line each; empty when they agree.
std::vector<std::string> compareEnds(const Replay::End& recorded, const Replay::End& replayed);
