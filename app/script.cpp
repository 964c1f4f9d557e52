/*
 * Turns the text of a driving script into a list of commands, or into one error for the first bad
 * line. parseScript cuts the text into lines, tokenize splits a line into words, and checkLine
 * matches the words against the kShapes table and fills in the command. Errors travel as strings
 * where empty means success, and parseScript puts the line number in front. Counts, ranges and key
 * names are settled here, so the driver later reads numbers by index without checking how many
 * there are.
 */
#include "script.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "navigator.h"

namespace {

struct Token {
  std::string text;
  // Kept after the quotes are gone, because a quoted word is refused as a command name or a
  // number, while press insists on one.
  bool quoted = false;
};

// Splits a line into words; "..." keeps spaces and '#' and understands \" and \\. A '#' outside
// quotes starts a comment. Returns an error text, or "" when the line splits cleanly.
std::string tokenize(std::string_view line, std::vector<Token>& out) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token token{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character stays in the text, so a\n remains three
        // characters while a\"b becomes a"b. The length check covers a backslash at the very end
        // of the line.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
        token.text += d;
      }
      if (!closed) return "a quoted text is not closed";
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        return "a quoted text must be followed by a space";
      }
      out.push_back(std::move(token));
    } else {
      // A bare word also ends at '#', so wait 5#note gives the words wait and 5. A quote in the
      // middle of a bare word is an ordinary character.
      Token token;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '#') {
        token.text += line[i++];
      }
      out.push_back(std::move(token));
    }
  }
  return "";
}

// The whole text has to be a number, so 12px is refused. from_chars does not accept a leading
// plus, hence the skip, and it does accept inf and nan, hence the isfinite test.
std::optional<double> parseNumber(const std::string& text) {
  double value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

struct Shape {
  const char* name;
  ScriptCommand::Kind kind;
  int numbers;    // how many numbers follow the command
  bool integers;  // whether they must be whole and not negative
  bool text;      // whether one text follows instead
};

// checkLine and commandName both search this table, so a new kind needs a row here: without one it
// cannot be written in a script and its name comes out as "?".
constexpr Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, false, false},
    {"frames", ScriptCommand::Kind::Frames, 1, true, false},
    {"touch", ScriptCommand::Kind::Touch, 2, false, false},
    {"drag", ScriptCommand::Kind::Drag, 4, false, false},
    {"press", ScriptCommand::Kind::Press, 0, false, true},
    {"swap", ScriptCommand::Kind::Swap, 4, true, false},
    {"tap", ScriptCommand::Kind::Tap, 2, true, false},
    {"back", ScriptCommand::Kind::Back, 0, false, false},
    {"background", ScriptCommand::Kind::Background, 0, false, false},
    {"foreground", ScriptCommand::Kind::Foreground, 0, false, false},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, false, true},
    {"dump", ScriptCommand::Kind::Dump, 0, false, true},
    {"key", ScriptCommand::Kind::Key, 0, false, true},
};

// Needs at least one token, since tokens[0] is read unchecked; parseScript skips empty lines
// before calling it.
std::string checkLine(const std::vector<Token>& tokens, ScriptCommand& command) {
  const Shape* shape = nullptr;
  for (const auto& s : kShapes) {
    if (!tokens[0].quoted && tokens[0].text == s.name) shape = &s;
  }
  if (!shape) return "unknown command '" + tokens[0].text + "'";
  command.kind = shape->kind;
  // The command word itself is not counted: swap 1 2 3 has four tokens, so 3 is compared with 4
  // and the line is refused.
  size_t expected = shape->text ? 1 : static_cast<size_t>(shape->numbers);
  if (tokens.size() - 1 != expected) {
    std::string what = !shape->text ? std::to_string(expected) + " number(s)"
                       : shape->kind == ScriptCommand::Kind::Press ? "one quoted text"
                       : shape->kind == ScriptCommand::Kind::Key   ? "one key name"
                                                                   : "one file name";
    return std::string(shape->name) + " takes " + what + ", got " +
           std::to_string(tokens.size() - 1);
  }
  if (shape->text) {
    if (shape->kind == ScriptCommand::Kind::Press && !tokens[1].quoted) {
      return "press takes its text in double quotes";
    }
    if (tokens[1].text.empty()) return std::string(shape->name) + " needs a non-empty text";
    // The driver dereferences the result of this same lookup without a test, so an unknown name
    // must not get past this point.
    if (shape->kind == ScriptCommand::Kind::Key && !navKeyFromName(tokens[1].text)) {
      return "key takes up, down, left, right, tab, shift+tab, enter, space, escape or start, "
             "not '" +
             tokens[1].text + "'";
    }
    command.text = tokens[1].text;
    return "";
  }
  for (size_t i = 1; i < tokens.size(); ++i) {
    auto n = tokens[i].quoted ? std::nullopt : parseNumber(tokens[i].text);
    if (!n) return "'" + tokens[i].text + "' is not a number";
    // The value decides, not the spelling: 2.0 and 1e3 pass, 2.5 and -1 do not.
    if (shape->integers && (*n < 0 || *n != std::floor(*n))) {
      return "'" + tokens[i].text + "' must be a whole number, 0 or more";
    }
    command.numbers.push_back(*n);
  }
  if (command.kind == ScriptCommand::Kind::Wait &&
      (command.numbers[0] < 0 || command.numbers[0] > kMaxWaitSeconds)) {
    return "wait takes 0 to 3600 seconds";
  }
  if (command.kind == ScriptCommand::Kind::Frames && command.numbers[0] > kMaxScriptFrames) {
    return "frames takes at most 1000000 frames";
  }
  if ((command.kind == ScriptCommand::Kind::Swap || command.kind == ScriptCommand::Kind::Tap)) {
    for (double n : command.numbers) {
      // Only a coarse limit, as the board is not known while parsing; the driver compares the cell
      // with the real rows and columns.
      if (n > 10000) return "a cell index above 10000 cannot be on a board";
    }
  }
  return "";
}

}  // namespace

const char* commandName(ScriptCommand::Kind kind) {
  for (const auto& s : kShapes) {
    if (s.kind == kind) return s.name;
  }
  return "?";
}

Script parseScript(std::string_view text) {
  Script script;
  if (text.size() > kMaxScriptBytes) {
    script.error = "the script is larger than 1 MB";
    return script;
  }
  int lineNumber = 0;
  size_t start = 0;
  // With <= the last line is read even without a line break after it. At that point end is
  // text.size(), so start becomes one more and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;

    std::vector<Token> tokens;
    std::string error = tokenize(line, tokens);
    ScriptCommand command;
    command.line = lineNumber;
    // Blank and comment-only lines are skipped after lineNumber has been raised, so reported
    // numbers match the lines of the file.
    if (error.empty() && tokens.empty()) continue;
    if (error.empty()) error = checkLine(tokens, command);
    if (!error.empty()) {
      // Commands from earlier good lines are dropped, so a script with an error holds nothing to
      // run.
      script.commands.clear();
      script.error = "line " + std::to_string(lineNumber) + ": " + error;
      return script;
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}
