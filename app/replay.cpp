/*
 * Turns a recorded game into JSON and back, reads and writes the folder it starts from, and
 * compares two ends. File bytes travel as base64 text, because JSON strings must be valid UTF-8
 * and saved files can hold anything. The end keeps only a fingerprint per file, which is enough to
 * tell that one differs. Reading treats the document as untrusted: the base64, paths, names and
 * frame order are checked before a Replay is returned, and the first problem ends the reading with
 * a reason.
 */
#include "replay.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kVersion = 1;
// Compared with the whole relative path, so a file of the same name in a subfolder is still
// recorded.
constexpr const char* kLeftOut[] = {"window-size.txt", ".write-check"};

// The writer stores these names and the reader finds a kind by comparing against them. A new kind
// needs a case here and a place in the list in replayFromJson, or its recordings are refused.
const char* kindName(game_input::Kind kind) {
  switch (kind) {
    case game_input::Kind::Touch:
      return "touch";
    case game_input::Kind::Back:
      return "back";
    case game_input::Kind::Background:
      return "background";
    case game_input::Kind::Foreground:
      return "foreground";
  }
  return "";
}

const char* phaseName(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return "began";
    case engine::TouchPhase::Moved:
      return "moved";
    case engine::TouchPhase::Ended:
      return "ended";
    case engine::TouchPhase::Cancelled:
      return "cancelled";
  }
  return "";
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits them as four 6-bit digits. "Hi" gives 0x486900, whose
// digits 18, 6 and 36 are S, G and k; the missing third byte becomes '=', so the text is "SGk=".
std::string toBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned char keeps a byte above 127 from being sign-extended over its
    // neighbours' bits.
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

// Reverses toBase64 and gives null for malformed text. Empty text is valid and gives an empty
// string, so an empty file survives the round trip.
std::optional<std::string> fromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t n = 0;
    int pad = 0;
    for (int j = 0; j < 4; ++j) {
      const char c = text[i + j];
      const char* at = c == '=' ? nullptr : std::strchr(kBase64, c);
      // Padding is accepted only in the last two places of the last group. Once one '=' is seen, a
      // digit after it is refused by the next branch, so "SG=k" fails.
      if (c == '=' && i + 4 == text.size() && j >= 2) {
        // strchr also matches the terminator of kBase64, so a zero character needs its own test.
        ++pad;
      } else if (!at || c == '\0' || pad > 0) {
        return std::nullopt;
      }
      // A '=' shifts in six zero bits, which keeps the real bytes at their fixed positions. For
      // "SGk=", pad is 1 and two bytes come out.
      n = (n << 6) | static_cast<std::uint32_t>(at ? at - kBase64 : 0);
    }
    out += static_cast<char>((n >> 16) & 255);
    if (pad < 2) out += static_cast<char>((n >> 8) & 255);
    if (pad < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

// A relative path that stays inside its folder: no root, no "..", nothing empty.
bool safeRelative(const std::string& path) {
  if (path.empty()) return false;
  const fs::path p(path);
  // Joining a rooted path to a folder with operator/ can discard the folder. On Windows "C:x" and
  // "/x" are rooted without being absolute, hence the three tests.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    // A trailing slash, as in "a/", yields an empty last part and is refused too.
    if (part == ".." || part == "." || part.empty()) return false;
  }
  return true;
}

}  // namespace

std::string fingerprint(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  // Sixteen digits and the terminating null; zero padding gives every fingerprint the same length.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// Turns what readFolder returns into the form that Replay::End keeps in files.
std::map<std::string, std::string> fingerprints(const std::map<std::string, std::string>& files) {
  std::map<std::string, std::string> out;
  for (const auto& [path, bytes] : files) out[path] = fingerprint(bytes);
  return out;
}

std::map<std::string, std::string> readFolder(const std::string& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  // A missing folder counts as an empty one.
  if (!fs::is_directory(dir, ec)) return out;
  // The error_code overloads keep file system errors from throwing. A failed step ends the walk
  // with what was read so far, while an error on a single entry only skips it, as increment resets
  // ec.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string relative = fs::relative(it->path(), dir, ec).generic_string();
    bool leftOut = false;
    for (const char* name : kLeftOut) leftOut = leftOut || relative == name;
    if (leftOut || ec) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    out[relative] = bytes.str();
  }
  return out;
}

bool writeFolder(const std::string& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [relative, bytes] : files) {
    // Paths are checked one by one, so files earlier in the map's order are already written when a
    // bad path gives false.
    if (!safeRelative(relative)) return false;
    const fs::path path = fs::path(dir) / relative;
    std::error_code ec;
    // The error is not looked at here: without the folder the stream fails to open, and the test
    // after the write catches that.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return true;
}

nlohmann::json replayToJson(const Replay& r) {
  nlohmann::json doc;
  doc["tumbrix_replay"] = kVersion;
  doc["clock_ms"] = r.clockMs;
  // Optional fields are written only when set, and replayFromJson falls back to the same defaults
  // when they are absent.
  if (r.mode) doc["mode"] = *r.mode;
  if (!r.testScene.empty()) doc["test_scene"] = r.testScene;
  if (r.developerAccount) doc["developer_account"] = true;
  nlohmann::json files = nlohmann::json::object();
  for (const auto& [path, bytes] : r.startFiles) files[path] = toBase64(bytes);
  doc["start_files"] = std::move(files);
  nlohmann::json inputs = nlohmann::json::array();
  for (const Replay::Input& i : r.inputs) {
    nlohmann::json one = {{"frame", i.frame}, {"kind", kindName(i.input.kind)}};
    if (i.input.kind == game_input::Kind::Touch) {
      one["phase"] = phaseName(i.input.phase);
      one["x"] = i.input.at.x;
      one["y"] = i.input.at.y;
    }
    inputs.push_back(std::move(one));
  }
  doc["inputs"] = std::move(inputs);
  doc["end"] = {{"frames", r.end.frames}, {"state", r.end.state}, {"files", r.end.files}};
  return doc;
}

std::optional<Replay> replayFromJson(const nlohmann::json& doc, std::string& error) {
  error.clear();
  auto bad = [&](const std::string& why) -> std::optional<Replay> {
    error = why;
    return std::nullopt;
  };
  if (!doc.is_object() || !doc.contains("tumbrix_replay")) return bad("not a Tumbrix recording");
  if (doc["tumbrix_replay"] != kVersion) return bad("a recording of another version");
  Replay r;
  // A missing key under at() or a value of the wrong type throws, and the handler below turns that
  // into a reason like the other refusals.
  try {
    r.clockMs = doc.at("clock_ms").get<long long>();
    if (doc.contains("mode")) r.mode = doc["mode"].get<int>();
    r.testScene = doc.value("test_scene", std::string());
    r.developerAccount = doc.value("developer_account", false);
    for (const auto& [path, text] : doc.at("start_files").items()) {
      auto bytes = fromBase64(text.get<std::string>());
      if (!bytes) return bad("the start file '" + path + "' is damaged");
      if (!safeRelative(path)) return bad("the start file '" + path + "' lies outside the folder");
      r.startFiles[path] = *bytes;
    }
    long long last = 0;
    for (const auto& one : doc.at("inputs")) {
      Replay::Input i;
      i.frame = one.at("frame").get<long long>();
      // Starting from 0, this also refuses a negative frame. Equal frames are allowed, since
      // several inputs can come before the same frame.
      if (i.frame < last) return bad("the inputs are out of order");
      last = i.frame;
      const std::string kind = one.at("kind").get<std::string>();
      bool known = false;
      for (auto k : {game_input::Kind::Touch, game_input::Kind::Back, game_input::Kind::Background,
                     game_input::Kind::Foreground}) {
        if (kind == kindName(k)) i.input.kind = k, known = true;
      }
      if (!known) return bad("an input of unknown kind '" + kind + "'");
      if (i.input.kind == game_input::Kind::Touch) {
        const std::string phase = one.at("phase").get<std::string>();
        known = false;
        for (auto p : {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                       engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
          if (phase == phaseName(p)) i.input.phase = p, known = true;
        }
        if (!known) return bad("a touch of unknown phase '" + phase + "'");
        i.input.at = engine::Vec2(one.at("x").get<float>(), one.at("y").get<float>());
      }
      r.inputs.push_back(i);
    }
    const auto& end = doc.at("end");
    r.end.frames = end.at("frames").get<long long>();
    // An end at the same frame as the last input is accepted: that input came after the final
    // frame.
    if (r.end.frames < last || r.end.frames < 0) return bad("the end comes before the inputs");
    r.end.state = end.at("state");
    r.end.files = end.at("files").get<std::map<std::string, std::string>>();
  } catch (const nlohmann::json::exception& e) {
    return bad(std::string("a damaged recording (") + e.what() + ")");
  }
  return r;
}

// The first pass over the state reports changed and missing keys, the second only extra ones, so
// no key is listed twice; the files are handled the same way. Ends of 120 recorded and 118
// replayed frames give "it ran 118 frames, not 120".
std::vector<std::string> compareEnds(const Replay::End& recorded, const Replay::End& replayed) {
  std::vector<std::string> out;
  if (recorded.frames != replayed.frames) {
    out.push_back("it ran " + std::to_string(replayed.frames) + " frames, not " +
                  std::to_string(recorded.frames));
  }
  for (const auto& [key, value] : recorded.state.items()) {
    // contains comes first because operator[] on a const json must not be given a missing key.
    if (!replayed.state.contains(key) || replayed.state[key] != value) {
      out.push_back(key + ": " +
                    (replayed.state.contains(key) ? replayed.state[key].dump() : "none") +
                    ", recorded " + value.dump());
    }
  }
  for (const auto& [key, value] : replayed.state.items()) {
    if (!recorded.state.contains(key)) out.push_back(key + ": " + value.dump() + ", recorded none");
  }
  for (const auto& [path, print] : recorded.files) {
    auto it = replayed.files.find(path);
    if (it == replayed.files.end()) {
      out.push_back("the file " + path + " is missing");
    } else if (it->second != print) {
      out.push_back("the file " + path + " differs");
    }
  }
  for (const auto& [path, print] : replayed.files) {
    if (!recorded.files.count(path))
      out.push_back("the file " + path + " was not in the recording");
  }
  return out;
}
