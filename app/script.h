#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of a driving script, checked before anything runs so that a typo on the last line
// does not waste a long run.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Touch,
    Drag,
    Press,
    Swap,
    Tap,
    Back,
    Background,
    Foreground,
    Screenshot,
    Dump,
    Key
  };
  Kind kind = Kind::Wait;
  int line = 0;                 // 1-based line number in the script
  std::vector<double> numbers;  // seconds, frame count, coordinates or cells, in order
  std::string text;  // the text of press, the file of screenshot and dump, the name of key
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." for the first bad line; empty when the script is good
  bool ok() const { return error.empty(); }
};

// Limits that keep a bad script from hanging the program or allocating without bound.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr long long kMaxScriptFrames = 1'000'000;
constexpr size_t kMaxScriptBytes = 1024 * 1024;

Script parseScript(std::string_view text);

const char* commandName(ScriptCommand::Kind kind);
