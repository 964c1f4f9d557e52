/*
 * Turns the program's arguments into checked settings, and writes the usage text from the same
 * table. Each table entry pairs an option's names and description with a function that checks its
 * value and stores it. parseOptions registers the entries with CLI11, lets it split the words,
 * then calls the function of each option given, in table order, and last refuses combinations that
 * contradict a replay. The first problem found ends the work and comes back as text in the result;
 * nothing is printed here.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <functional>

namespace {

// The largest pinned time whose nanoseconds still fit in a 64-bit count.
constexpr long long kMaxClockMs = 9'000'000'000'000LL;
constexpr long long kMaxFrames = 2'000'000'000LL;
// The --window message spells this limit out as text, so the two must change together.
constexpr int kMaxWindowSide = 16384;
// The --mode message and the list of modes in its description repeat this number as text.
constexpr int kHighestMode = 10;

}  // namespace

// Splits at the first 'x', which must be lower case: "432x768" gives 432 and 768, while
// "432x768x2" fails because "768x2" is not a whole integer. An empty side, as in "x768", fails the
// same way.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto w = parseInteger(text.substr(0, x));
  auto h = parseInteger(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide) return false;
  // Both sides are known to lie in 1..16384 by now, so the narrowing loses nothing, and neither
  // output is written unless both are good.
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

namespace {

// Stores an option's value; returns the problem with it, "" when it is good.
using Apply = std::function<std::string(const std::string& value, Options& options)>;

// One option of the command line. Without a value name it is a flag.
struct OptionEntry {
  const char* names;        // as CLI11 takes them: "--name" or "-n,--name"
  const char* valueName;    // "" for a flag
  const char* description;  // lines after the first start with the usage's indentation
  Apply apply;
};

// Builds the function for an option that takes its text as it is. The member pointer is captured,
// so one helper serves each plain string field; parseOptions has refused an empty value before
// this runs.
Apply text(std::string Options::*field) {
  return [field](const std::string& value, Options& o) {
    o.*field = value;
    return std::string();
  };
}

// Built at the first call and kept for the whole run, so parseOptions can hold pointers to the
// entries. The order here is the order of the usage text and also decides which of several bad
// values is reported.
const std::vector<OptionEntry>& optionTable() {
  static const std::vector<OptionEntry> entries = {
      {"--data-dir", "DIR",
       "writable directory (default: the per-user data folder, ~/.local/share/tumbrix/)",
       text(&Options::dataDir)},
      {"--assets", "DIR",
       "asset root (default: assets/ next to the executable, then ../share/tumbrix\n"
       "from it, then the source tree's assets/, then <prefix>/share/tumbrix)",
       text(&Options::assetsDir)},
      {"--window", "WxH",
       "window size in pixels (default: the size the window had when the game\n"
       "last closed, else 432x768)",
       [](const std::string& value, Options& o) {
         o.windowGiven = parseWindowSize(value, o.windowWidth, o.windowHeight);
         // Written as std::string() rather than "" because both returns of the lambda must have
         // the same type.
         if (o.windowGiven) return std::string();
         return "--window needs WIDTHxHEIGHT in pixels (1-16384 each), not '" + value + "'";
       }},
      {"--fullscreen", "", "start in desktop fullscreen (F11 or Alt+Enter toggle it)",
       [](const std::string&, Options& o) {
         o.fullscreen = true;
         return std::string();
       }},
      {"--headless", "",
       "no window, null renderer, fixed 1/60 s frame step (needs --frames or --script)",
       [](const std::string&, Options& o) {
         // Whether the run can ever stop is not checked here: Program::start refuses --headless
         // without --frames or --script.
         o.headless = true;
         return std::string();
       }},
      {"--clock-ms", "N",
       "pin the wall clock to N ms since the epoch; it then advances with game time",
       [](const std::string& value, Options& o) {
         auto n = parseInteger(value);
         // The count is later multiplied by 1,000,000 to pin the clock: the limit of
         // 9,000,000,000,000 ms gives 9.0e18 ns, just below the 64-bit maximum of about 9.22e18.
         if (!n || *n < 0 || *n > kMaxClockMs) {
           return "--clock-ms needs milliseconds since the epoch, not '" + value + "'";
         }
         o.clockMs = n;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames (after the script, when there is one)",
       [](const std::string& value, Options& o) {
         auto n = parseInteger(value);
         if (!n || *n < 0 || *n > kMaxFrames) {
           return "--frames needs a frame count (0 or more), not '" + value + "'";
         }
         // A count of 0 is stored as a present value, so the run plays no counted frames; without
         // the option the field stays empty and a window runs until it is closed.
         o.frames = n;
         return std::string();
       }},
      {"--script", "FILE", "run a script, then stop; a bad line stops the run with exit status 2",
       text(&Options::scriptPath)},
      {"--screenshot", "FILE", "after the run, write the last frame as PNG (works headless)",
       text(&Options::screenshotPath)},
      {"--record", "FILE",
       "write a recording of the game to FILE at the end: the start clock, the\n"
       "data folder's files and every input with its frame (for bug reports)",
       text(&Options::recordPath)},
      {"--replay", "FILE",
       "play a recording back (in the window, or with --headless) into a fresh data\n"
       "folder (or an empty --data-dir); exit status 1 when it ends differently",
       text(&Options::replayPath)},
      {"--mode", "N",
       "skip the menus and play mode N (0 the tutorial, 1 Standard,\n"
       "2 Championship, 3 Puzzle, 4 Combo, 5 Strategy, 6 Time Attack, 7 Freeplay,\n"
       "8 Custom, 9 Puzzle Hardcore, 10 Combo Hardcore): a saved game of that\n"
       "mode goes on, else a new game starts with the mode's default parameters\n"
       "(Puzzle and Combo at the stage the player reached; Custom with the\n"
       "set-up screen's defaults)",
       [](const std::string& value, Options& o) {
         auto n = parseInteger(value);
         if (!n || *n < 0 || *n > kHighestMode) {
           return "--mode needs a mode number from 0 to 10, not '" + value + "'";
         }
         // Mode 0 is the tutorial, so only the optional being empty means that no mode was asked
         // for.
         o.mode = static_cast<int>(*n);
         return std::string();
       }},
      {"--test-scene", "NAME", "for the tests: start on a named test scene instead of the game",
       text(&Options::testScene)},
      {"--developer-account", "",
       "for the tests: the stand-in online services report the developer's\n"
       "account, so the options show the developer tools",
       [](const std::string&, Options& o) {
         o.developerAccount = true;
         return std::string();
       }},
      {"-h,--help", "", "show this text",
       [](const std::string&, Options& o) {
         o.help = true;
         return std::string();
       }},
      {"--version", "", "show the version",
       [](const std::string&, Options& o) {
         o.version = true;
         return std::string();
       }},
  };
  return entries;
}

// The long name of an option, as messages name it.
std::string longName(const OptionEntry& entry) {
  // For "-h,--help" the last comma is at index 2 and the rest, "--help", is the result; a lone
  // name comes back whole.
  const std::string names = entry.names;
  const auto comma = names.rfind(',');
  return comma == std::string::npos ? names : names.substr(comma + 1);
}

}  // namespace

// Reads a decimal number that must fill the whole text. A leading '+' is skipped by hand since
// std::from_chars accepts only a minus sign, and it skips no blanks either, so " 5" fails.
std::optional<long long> parseInteger(const std::string& text) {
  long long value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Three ways to fail: nothing to read ("" or "+"), no digits or a number too big for long long,
  // and leftovers, as in "12a", where reading stops at the 'a'.
  if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string versionText() {
#ifdef TUMBRIX_VERSION
  return std::string("tumbrix ") + TUMBRIX_VERSION + "\n";
#else
  return "tumbrix\n";
#endif
}

std::string usageText() {
  constexpr size_t kColumn = 20;
  std::string out = "usage: tumbrix [options]\n";
  for (const OptionEntry& entry : optionTable()) {
    std::string left = longName(entry);
    if (*entry.valueName != '\0') left += std::string(" ") + entry.valueName;
    // Pads to 20 characters, or by one space when the name is longer, so name and description
    // never touch.
    left.resize(std::max(kColumn, left.size() + 1), ' ');
    std::string description = entry.description;
    // Each further line gets 22 spaces, the two before the name plus the column of 20. The step of
    // 23 passes the newline and those spaces, so the search resumes at the line's own text.
    for (size_t at = 0; (at = description.find('\n', at)) != std::string::npos; at += kColumn + 3) {
      description.insert(at + 1, std::string(kColumn + 2, ' '));
    }
    out += "  " + left + description + "\n";
  }
  return out;
}

// On an error the options may be half filled, so callers must look at ok() first. --help and
// --version are stored like other flags and do not hide a mistake elsewhere on the line.
OptionsResult parseOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  // CLI11 reads the words; the checks and the messages are the program's own. Every option takes at
  // most one value and may be given many times, so a missing value or a repeat is reported here by
  // name rather than as CLI11's generic complaint.
  CLI::App app("Tumbrix", "tumbrix");
  // Removes CLI11's built-in help option, whose names would clash with the table's own
  // "-h,--help".
  app.set_help_flag();
  // Unknown words are collected instead of thrown as an error, so they can be named below.
  app.allow_extras();
  std::vector<std::pair<const OptionEntry*, CLI::Option*>> parsed;
  for (const OptionEntry& entry : optionTable()) {
    CLI::Option* option =
        *entry.valueName == '\0'
            ? app.add_flag(entry.names)
            : app.add_option(entry.names)->expected(0, 1)->type_name(entry.valueName);
    // Keeps the result of each occurrence, so a count above 1 reveals a repeat.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    parsed.emplace_back(&entry, option);
  }
  // CLI11 would read "--headless=true" (or "=") as the flag; the program takes no value for a flag.
  for (const std::string& word : args) {
    // After "--" the words are no longer options, so they are not examined as flags.
    if (word == "--") break;
    const auto eq = word.find('=');
    if (word.rfind("--", 0) != 0 || eq == std::string::npos) continue;
    for (const auto& [entry, option] : parsed) {
      if (*entry->valueName == '\0' && longName(*entry) == word.substr(0, eq)) {
        result.error = "option " + word.substr(0, eq) + " takes no value";
        return result;
      }
    }
  }
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    result.error = e.what();
    return result;
  }

  if (!app.remaining().empty()) {
    std::string word = app.remaining().front();
    if (word.rfind("-", 0) == 0) {
      // Cuts off a value: "--speed=3" is reported as '--speed'. Without '=' the whole word is
      // kept.
      result.error = "unknown option '" + word.substr(0, word.find('=')) + "'";
    } else {
      result.error = "unexpected argument '" + word + "'";
    }
    return result;
  }
  for (const auto& [entry, option] : parsed) {
    if (option->count() == 0) continue;
    const std::string name = longName(*entry);
    if (option->count() > 1) {
      result.error = "option " + name + " given twice";
      return result;
    }
    const std::string value = option->results().empty() ? "" : option->results().front();
    if (*entry->valueName != '\0' && value.empty()) {
      result.error = "option " + name + " needs a value";
      return result;
    }
    // The returned text is the error itself, so an empty one lets the loop go on to the next
    // option.
    result.error = entry->apply(value, result.options);
    if (!result.error.empty()) return result;
  }
  // A replay starts as the recording did; nothing else may choose the start.
  const Options& o = result.options;
  // Runs after the loop, so the order of the options does not matter. The optionals are tested for
  // presence, not value: --mode 0 or --frames 0 is refused as well. Options such as --window,
  // --headless and --data-dir remain allowed.
  if (!o.replayPath.empty()) {
    if (!o.recordPath.empty()) {
      result.error = "--replay and --record cannot go together";
    } else if (!o.scriptPath.empty() || o.mode || !o.testScene.empty() || o.clockMs || o.frames ||
               o.developerAccount) {
      result.error =
          "--replay takes its start from the recording: no --script, --mode, --test-scene, "
          "--clock-ms, --frames or --developer-account";
    }
  }
  return result;
}
