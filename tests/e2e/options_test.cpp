/*
 * Feeds the command-line parser argument lists in memory, without starting the program, and checks
 * the settings or the error text it returns. The lists hold no program name, since a bare word
 * counts as an unexpected argument. Accepted lists are compared field by field, refused ones by a
 * fragment of their message. The last test ties the usage text to the README, so the two have to
 * be edited together.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(Options, ParsesEveryOptionInBothForms) {
  auto r = parseOptions({"--data-dir", "d", "--assets=a", "--window", "300x500", "--headless",
                         "--clock-ms=1700000000000", "--frames", "60", "--script", "s.txt",
                         "--screenshot", "x.png", "--mode", "3", "--developer-account",
                         "--fullscreen", "--version"});
  ASSERT_TRUE(r.ok()) << r.error;
  const Options& o = r.options;
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.windowWidth, 300);
  EXPECT_EQ(o.windowHeight, 500);
  EXPECT_TRUE(o.windowGiven);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.version);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.clockMs, 1700000000000LL);
  EXPECT_EQ(o.frames, 60);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.screenshotPath, "x.png");
  EXPECT_EQ(o.mode, 3);
  EXPECT_TRUE(o.developerAccount);

  auto defaults = parseOptions({});
  ASSERT_TRUE(defaults.ok());
  EXPECT_EQ(defaults.options.windowWidth, 432);
  EXPECT_EQ(defaults.options.windowHeight, 768);
  // Tells a window size that was asked for from the default one, which the width and height alone
  // could not do for 432x768.
  EXPECT_FALSE(defaults.options.windowGiven);
  EXPECT_FALSE(defaults.options.fullscreen);
  EXPECT_FALSE(defaults.options.headless);
  EXPECT_FALSE(defaults.options.developerAccount);
  EXPECT_FALSE(defaults.options.frames);
  EXPECT_FALSE(defaults.options.clockMs);
}

TEST(Options, RejectsBadCommandLinesWithAMessageNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // The number cases need the whole text to be a number in range: "12abc" fails on its tail, and
  // 99999999999999999999 does not fit 64 bits. 99000000000000 would fit, yet the clock has a lower
  // limit. A repeated option is reported as such before its missing value is noticed, and
  // "--headless=" counts as giving a value although it is empty.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--frames"}, "needs a value"},
      {{"--frames="}, "needs a value"},
      {{"--frames", "ten"}, "ten"},
      {{"--frames", "-1"}, "-1"},
      {{"--frames", "12abc"}, "12abc"},
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--clock-ms", "1.5"}, "--clock-ms"},
      {{"--clock-ms", "99000000000000"}, "--clock-ms"},
      {{"--window", "432"}, "--window"},
      {{"--window", "0x768"}, "--window"},
      {{"--window", "432x768x2"}, "--window"},
      {{"--window", "x"}, "--window"},
      {{"--mode", "11"}, "--mode"},
      {{"--headless=yes"}, "no value"},
      {{"--version=2"}, "no value"},
      {{"--developer-account=1"}, "no value"},
      {{"--frames", "1", "--frames", "2"}, "twice"},
      {{"--frames", "1", "--frames"}, "twice"},
      {{"--headless", "--headless"}, "twice"},
      {{"--headless="}, "no value"},
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"--frames", "1", "2"}, "unexpected argument '2'"},
      {{"-x"}, "-x"},
  };
  for (const auto& c : cases) {
    auto r = parseOptions(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
  EXPECT_NE(usageText().find("--clock-ms N"), std::string::npos);
}

// The README shows the program's options as `--help` prints them; a new or changed option must
// change both.
TEST(Options, TheReadmeShowsTheUsageTextAsPrinted) {
  std::ifstream in(TUMBRIX_SOURCE_DIR "/README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  const auto section = text.find("## The program\n");
  ASSERT_NE(section, std::string::npos);
  const auto open = text.find("```\n", section);
  ASSERT_NE(open, std::string::npos);
  const auto close = text.find("```\n", open + 4);
  ASSERT_NE(close, std::string::npos);
  const std::string usage = usageText();
  ASSERT_EQ(usage.rfind("usage: ", 0), 0u);
  // Skips the 4 characters of the opening fence with its newline, and the 7 of "usage: ", which
  // the README leaves out. The rest must match to the last newline.
  EXPECT_EQ(text.substr(open + 4, close - open - 4), usage.substr(7));
}

}  // namespace
