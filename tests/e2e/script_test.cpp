/*
 * Checks how parseScript turns a script's text into commands, without running the program. A good
 * script yields commands that carry a kind, their numbers or text, and the line they came from. A
 * bad one yields an error that starts with the line number, and an empty command list, so a caller
 * can test ok() before it runs anything.
 */
#include "script.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandWithCommentsAndLineNumbers) {
  Script s = parseScript(
      "# a comment line\n"
      "wait 0.5\n"
      "\n"
      "frames 3   # trailing comment\r\n"
      "touch 10 20.5\n"
      "drag 1 2 3 4\n"
      "press \"Play \\\"now\\\" #1\"\n"
      "swap 0 1 0 2\n"
      "tap 3 4\n"
      "back\n"
      "background\n"
      "foreground\n"
      "screenshot \"out dir/shot.png\"\n"
      "dump state.json");
  ASSERT_TRUE(s.ok()) << s.error;
  // Fourteen lines give twelve commands, since the comment line and the blank line produce none.
  ASSERT_EQ(s.commands.size(), 12u);
  EXPECT_EQ(s.commands[0].kind, Kind::Wait);
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[0].numbers, std::vector<double>{0.5});
  EXPECT_EQ(s.commands[1].line, 4);
  EXPECT_EQ(s.commands[2].numbers, (std::vector<double>{10, 20.5}));
  EXPECT_EQ(s.commands[3].numbers.size(), 4u);
  EXPECT_EQ(s.commands[4].kind, Kind::Press);
  // Inside quotes, an escaped quote becomes a plain one and # does not start a comment.
  EXPECT_EQ(s.commands[4].text, "Play \"now\" #1");
  EXPECT_EQ(s.commands[5].kind, Kind::Swap);
  EXPECT_EQ(s.commands[7].kind, Kind::Back);
  EXPECT_EQ(s.commands[10].text, "out dir/shot.png");
  EXPECT_EQ(s.commands[11].kind, Kind::Dump);
  EXPECT_EQ(s.commands[11].text, "state.json");
  // The last line has no newline at its end and must still be parsed.
  EXPECT_EQ(s.commands[11].line, 14);

  EXPECT_TRUE(parseScript("").ok());
  EXPECT_TRUE(parseScript("\n\n# only comments\n").ok());
}

TEST(Script, ABadLineIsReportedByNumberAndNothingRuns) {
  struct Case {
    // A std::string rather than a char pointer, because the last case holds a zero byte that would
    // otherwise cut it short.
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\njump 3", "line 2: unknown command 'jump'"},
      {"\"wait\" 1", "line 1: unknown command 'wait'"},
      {"wait", "line 1: wait takes 1 number(s), got 0"},
      {"wait 1 2", "line 1: wait takes 1 number(s), got 2"},
      {"wait -1", "line 1: wait takes 0 to 3600"},
      {"wait 1e9", "line 1: wait takes 0 to 3600"},
      {"wait nan", "line 1: 'nan' is not a number"},
      {"wait inf", "line 1: 'inf' is not a number"},
      {"frames 2.5", "line 1: '2.5' must be a whole number"},
      {"frames 2000000", "line 1: frames takes at most"},
      {"touch 1 x", "line 1: 'x' is not a number"},
      {"touch 1 \"2\"", "line 1: '2' is not a number"},
      {"tap -1 0", "line 1: '-1' must be a whole number"},
      {"swap 0 0 0 99999", "line 1: a cell index above"},
      {"press Play", "line 1: press takes its text in double quotes"},
      {"press \"Play", "line 1: a quoted text is not closed"},
      {"press \"a\"b", "line 1: a quoted text must be followed by a space"},
      {"press \"\"", "line 1: press needs a non-empty text"},
      {"press \"a\" \"b\"", "line 1: press takes one quoted text, got 2"},
      {"dump", "line 1: dump takes one file name, got 0"},
      {"back now", "line 1: back takes 0 number(s), got 1"},
      {std::string("wait 1\n\0wait", 12), "line 2: unknown command"},
  };
  for (const auto& c : cases) {
    Script s = parseScript(c.text);
    EXPECT_FALSE(s.ok()) << c.text;
    // rfind from position 0 matches only at the start, so the table can give just the beginning of
    // a long message.
    EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " -> " << s.error;
    EXPECT_TRUE(s.commands.empty());
  }
  // This text would otherwise pass as one long comment, so only the size limit, exceeded here by
  // one byte, can reject it.
  EXPECT_NE(parseScript(std::string(kMaxScriptBytes + 1, '#')).error.find("larger than 1 MB"),
            std::string::npos);
}

}  // namespace
