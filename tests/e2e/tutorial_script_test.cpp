// The tutorial played through by the real program, headless, from a fresh data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";

// One row holds everything a step needs, and the same rows build the script and check its dumps.
// Row i therefore owns before<i>.json and refused<i>.json, and reordering the rows changes the
// play itself.
struct Step {
  const char* move;   // a script line, or "" for a text step's "Continue"
  const char* wrong;  // a move the step must refuse
  const char* text;
};

// Each step's text and the move that carries it out; swap 2 goes the other way round.
const std::vector<Step> kSteps = {
    {"", "swap 0 3 0 4", "Welcome to Tumbrix!"},
    {"swap 0 4 0 3", "tap 0 3", "You can swap blocks even if the swap won't destroy anything."},
    {"swap 0 3 1 3", "swap 0 3 0 2", "This allows you to set up combos."},
    {"tap 8 5", "tap 8 4", "You were awarded three swaps and a special block!"},
    {"swap 2 2 3 2", "swap 2 2 2 3", "Breaking big combos rewards you"},
    {"", "tap 6 4", "The larger the combo, the more swaps you're awarded"},
    {"tap 6 4", "swap 6 4 5 4", "That last combo just earned us 20 swaps"},
    {"", "swap 3 2 3 3", "As your score increases"},
    {"swap 3 2 3 3", "swap 6 1 6 2", "Cascades can also give huge scores"},
    {"swap 6 1 6 2", "swap 7 3 6 3", "Cascades can also give huge scores"},
    {"swap 7 3 6 3", "tap 7 3", "On the other hand, when you don't make combos"},
    {"", "swap 0 0 0 1", "In Standard mode you'll also have a swap timer."},
    {"", "tap 0 0", "That's it!\nTold you it was short."},
};

// Plays each step twice over: first the wrong move, then the right one. The wrong move has to come
// first, while the step is still waiting, so that the two dumps around it can be compared. Row 1
// gives "dump before1.json", "tap 0 3", "wait 3", "dump refused1.json", "swap 0 4 0 3" and "wait
// 6".
std::string script() {
  std::string s = "frames 2\n";
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const std::string n = std::to_string(i);
    s += "dump before" + n + ".json\n";
    s += std::string(kSteps[i].wrong) + "\nwait 3\ndump refused" + n + ".json\n";
    // An empty move has only its terminating zero, so move[0] is false and the step is carried out
    // by the button.
    s += kSteps[i].move[0] ? std::string(kSteps[i].move) + "\n" : "press \"Continue\"\n";
    s += "wait 6\n";
  }
  return s + "dump end.json\n";
}

// The false argument turns parse exceptions off: text that is no JSON becomes a discarded value,
// which contains no keys, instead of ending the test with a throw.
nlohmann::json read_dump(const WorkDir& dir, const std::string& name) {
  return nlohmann::json::parse(readText(dir / name), nullptr, false);
}

// The start of a label is enough to match, so the table can hold just the opening words of a long
// text.
bool shows(const nlohmann::json& dump, const std::string& text) {
  return !labelStartingWith(dump, text).empty();
}

// Both the script and the data folder live in the caller's WorkDir, so two dirs give two
// independent players. The clock is the only argument a caller varies.
RunResult run(const WorkDir& dir, const char* clock) {
  dir.write("tutorial.txt", script());
  return runProgram(
      {kProgram, "--headless", "--data-dir", dir / "data", "--assets", TUMBRIX_ASSETS_DIR,
       "--clock-ms", clock, "--mode", "0", "--script", "tutorial.txt"},
      dir.path());
}

TEST(TutorialScriptTest, EveryStepShowsItsTextRefusesOtherMovesAndEndsWithRookie) {
  WorkDir first;
  RunResult r = run(first, "1700000000000");
  ASSERT_EQ(r.status, 0) << r.output;
  // Filled once per step from the first run, as the reference for the second player below.
  std::vector<nlohmann::json> boards;
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const std::string n = std::to_string(i);
    const nlohmann::json before = read_dump(first, "before" + n + ".json");
    const nlohmann::json refused = read_dump(first, "refused" + n + ".json");
    // A dump that did not parse stops the test here, before its keys are read: indexing a const
    // json cannot add a missing key.
    ASSERT_TRUE(before.contains("level")) << n;
    EXPECT_EQ(before["screen"], "LevelTutorial");
    EXPECT_TRUE(shows(before, kSteps[i].text)) << "step " << i + 1;
    // The wrong move changed nothing: same board, no swap counted, the same step.
    EXPECT_EQ(refused["level"]["board"], before["level"]["board"]) << "step " << i + 1;
    EXPECT_EQ(refused["level"]["swapped"], before["level"]["swapped"]) << "step " << i + 1;
    EXPECT_TRUE(shows(refused, kSteps[i].text)) << "step " << i + 1;
    boards.push_back(before["level"]["board"]);
  }
  const nlohmann::json welcome = read_dump(first, "before0.json");
  EXPECT_EQ(welcome["level"]["board"][0], "abcdab");
  EXPECT_EQ(welcome["level"]["board"][8], "bcabcb");
  EXPECT_EQ(welcome["level"]["swaps_left"], 10);
  // The specials stand where the texts say when their tap steps begin.
  EXPECT_EQ(read_dump(first, "before3.json")["level"]["board"][0].get<std::string>()[5], '1');
  // Board strings run from the top row down while moves count rows from the bottom. With nine
  // rows, "tap 6 4" is string 8 - 6 = 2, character 4, and "tap 8 5" above is string 0, character
  // 5.
  EXPECT_EQ(read_dump(first, "before6.json")["level"]["board"][2].get<std::string>()[4], '4');
  EXPECT_EQ(read_dump(first, "before6.json")["level"]["swaps_left"], 38);
  const nlohmann::json end = read_dump(first, "end.json");
  EXPECT_EQ(end["coins"], 500);           // Rookie's reward
  EXPECT_EQ(end["level"]["swapped"], 6);  // the six swap steps; taps are no swaps
  // No step's text may be left, which also catches a tutorial that stays on its last step.
  for (const Step& step : kSteps) EXPECT_FALSE(shows(end, step.text));
  const nlohmann::json store =
      nlohmann::json::parse(readText(first / "data/keyValueStore.json"), nullptr, false);
  // A missing key reads as false through the default, so the check fails and prints the store.
  EXPECT_EQ(store.value("tutorialCompleted", false), true) << store.dump();

  // Another player at another time meets the same boards.
  WorkDir second;
  // The data folder is new and the clock differs, so equal boards show that neither saved data nor
  // the time shapes them.
  r = run(second, "1800000123456");
  ASSERT_EQ(r.status, 0) << r.output;
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(read_dump(second, "before" + n + ".json")["level"]["board"], boards[i])
        << "step " << i + 1;
  }
  EXPECT_EQ(read_dump(second, "end.json")["level"]["board"], end["level"]["board"]);
}

}  // namespace

namespace {

// Neither a mode nor a test scene is passed, so the program itself chooses the screen it opens.
// Both runs share one data folder, which is how the second can know that the tutorial was
// finished.
TEST(TutorialScriptTest, AFirstStartShowsItOverTheMenuReturnsThereAndNeverShowsItAgain) {
  WorkDir dir;
  std::string script = "wait 0.5\ndump first.json\n";
  for (const Step& step : kSteps) {
    script += step.move[0] ? std::string(step.move) + "\nwait 6\n" : "press \"Continue\"\nwait 1\n";
  }
  // The last "Continue" is followed by a second's wait: split it to see the 0.75 s.
  script.resize(script.size() - std::string("wait 1\n").size());
  // The last step is a "Continue", so the script now ends right after its press. The dumps fall
  // 0.5 s and 1 s later, one on each side of the 0.75 s.
  script += "wait 0.5\ndump finished.json\nwait 0.5\ndump menu.json\n";
  dir.write("first.txt", script);
  dir.write("again.txt", "wait 0.5\ndump again.json\n");
  // Ends with "--script", so each run completes the list by adding its own file name.
  const std::vector<std::string> start = {kProgram,     "--headless", "--data-dir",
                                          dir / "data", "--assets",   TUMBRIX_ASSETS_DIR,
                                          "--script"};
  std::vector<std::string> argv = start;
  argv.push_back("first.txt");
  RunResult r = runProgram(argv, dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(read_dump(dir, "first.json")["screen"], "LevelTutorial");
  EXPECT_EQ(read_dump(dir, "finished.json")["screen"], "LevelTutorial");
  EXPECT_EQ(read_dump(dir, "menu.json")["screen"], "MainMenu");
  EXPECT_EQ(read_dump(dir, "menu.json")["coins"], 500);
  // Starting again from the shared arguments drops the first script's name, which would otherwise
  // stay in front of the second.
  argv = start;
  argv.push_back("again.txt");
  r = runProgram(argv, dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(read_dump(dir, "again.json")["screen"], "MainMenu");
}

TEST(CustomSetupScriptTest, PlayOnTheSetUpScreenStartsTheCustomGameItShows) {
  WorkDir dir;
  dir.write("setup.txt", "frames 2\ndump setup.json\npress \"Play\"\nframes 2\ndump game.json\n");
  RunResult r =
      runProgram({kProgram, "--headless", "--data-dir", dir / "data", "--assets",
                  TUMBRIX_ASSETS_DIR, "--test-scene", "custom-setup", "--script", "setup.txt"},
                 dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json setup = read_dump(dir, "setup.json");
  EXPECT_EQ(setup["screen"], "CustomPreparation");
  EXPECT_EQ(labelStartingWith(setup, "Swapping Mode: "), "Swapping Mode: Both directions");
  EXPECT_EQ(labelStartingWith(setup, "W: "), "W: 6");
  const nlohmann::json game = read_dump(dir, "game.json");
  EXPECT_EQ(game["screen"], "LevelCustom");
  EXPECT_EQ(game["level"]["mode"], 8);
  // The row count is asserted first because the next line indexes row 0. That row's 6 characters
  // must agree with the "W: 6" read from the set-up screen.
  ASSERT_EQ(game["level"]["board"].size(), 9u);
  EXPECT_EQ(game["level"]["board"][0].get<std::string>().size(), 6u);
}

}  // namespace
