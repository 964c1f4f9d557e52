#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of the desktop program. Every option is checked here, so a typo stops the
// program at once with the usage instead of surfacing as odd behaviour later.
struct Options {
  std::string dataDir;
  std::string assetsDir;
  int windowWidth = 432;
  int windowHeight = 768;
  bool windowGiven = false;  // else the window opens at the size it last had
  bool headless = false;
  std::optional<long long> clockMs;
  std::optional<long long> frames;
  std::string scriptPath;
  std::string screenshotPath;
  std::optional<int> mode;
  // For the end-to-end tests: start on a named test scene instead of the game.
  std::string testScene;
  // For the tests: the online services' stand-in reports the developer's account, so the
  // options screen shows its developer tools.
  bool developerAccount = false;
  bool fullscreen = false;
  std::string recordPath;
  std::string replayPath;
  bool help = false;
  bool version = false;
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name; "--name value" and "--name=value" both work.
OptionsResult parseOptions(const std::vector<std::string>& args);

std::string usageText();
// "tumbrix <version>", the first line of --version.
std::string versionText();

// "WIDTHxHEIGHT" with each side 1..16384; false (and the sizes untouched on the way) otherwise.
bool parseWindowSize(const std::string& text, int& width, int& height);

// Strict whole-text integer parsing shared with the script reader.
std::optional<long long> parseInteger(const std::string& text);
