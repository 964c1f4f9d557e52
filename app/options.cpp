#include "options.h"

#include <charconv>
#include <set>

namespace {

// The largest pinned time whose nanoseconds still fit in a 64-bit count.
constexpr long long kMaxClockMs = 9'000'000'000'000LL;
constexpr long long kMaxFrames = 2'000'000'000LL;
constexpr int kMaxWindowSide = 16384;
constexpr int kHighestMode = 10;

bool parseWindow(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto w = parseInteger(text.substr(0, x));
  auto h = parseInteger(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

}  // namespace

std::optional<long long> parseInteger(const std::string& text) {
  long long value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string usageText() {
  return "usage: tumbrix [options]\n"
         "  --data-dir DIR      writable directory (default: the per-user data folder)\n"
         "  --assets DIR        asset root (default: next to the executable, then the installed "
         "data folder)\n"
         "  --window WxH        window size in pixels (default 432x768)\n"
         "  --headless          no window, null renderer, fixed 1/60 s frame step\n"
         "  --clock-ms N        pin the wall clock to N ms since the epoch; it then advances with "
         "game time\n"
         "  --frames N          stop after N frames\n"
         "  --script FILE       run a script, then stop\n"
         "  --screenshot FILE   after the run, write the last frame as PNG\n"
         "  --mode N            skip the menus and play mode N (0-10): a saved game of that mode\n"
         "                      goes on, else a new game starts\n"
         "  --help              show this text\n";
}

OptionsResult parseOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  Options& o = result.options;
  std::set<std::string> seen;
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name == "--help" || name == "-h") {
      o.help = true;
      continue;
    }
    bool flag = name == "--headless" || name == "--developer-account";
    static const std::set<std::string> valued = {"--data-dir",   "--assets", "--window",
                                                 "--clock-ms",   "--frames", "--script",
                                                 "--screenshot", "--mode",   "--test-scene"};
    if (!flag && !valued.count(name)) {
      return fail(name.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                          : "unexpected argument '" + name + "'");
    }
    if (!seen.insert(name).second) return fail("option " + name + " given twice");
    if (flag) {
      if (inlineValue) return fail("option " + name + " takes no value");
      if (name == "--developer-account") {
        o.developerAccount = true;
      } else {
        o.headless = true;
      }
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return fail("option " + name + " needs a value");
    }
    if (value.empty()) return fail("option " + name + " needs a value");

    if (name == "--data-dir") {
      o.dataDir = value;
    } else if (name == "--assets") {
      o.assetsDir = value;
    } else if (name == "--script") {
      o.scriptPath = value;
    } else if (name == "--screenshot") {
      o.screenshotPath = value;
    } else if (name == "--test-scene") {
      o.testScene = value;
    } else if (name == "--window") {
      if (!parseWindow(value, o.windowWidth, o.windowHeight)) {
        return fail("--window needs WIDTHxHEIGHT in pixels (1-16384 each), not '" + value + "'");
      }
    } else if (name == "--clock-ms") {
      auto n = parseInteger(value);
      if (!n || *n < 0 || *n > kMaxClockMs) {
        return fail("--clock-ms needs milliseconds since the epoch, not '" + value + "'");
      }
      o.clockMs = n;
    } else if (name == "--frames") {
      auto n = parseInteger(value);
      if (!n || *n < 0 || *n > kMaxFrames) {
        return fail("--frames needs a frame count (0 or more), not '" + value + "'");
      }
      o.frames = n;
    } else if (name == "--mode") {
      auto n = parseInteger(value);
      if (!n || *n < 0 || *n > kHighestMode) {
        return fail("--mode needs a mode number from 0 to 10, not '" + value + "'");
      }
      o.mode = static_cast<int>(*n);
    }
  }
  return result;
}
