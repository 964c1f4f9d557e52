// The game played with keys through the real program: the scripts' `key` lines go through the
// same navigation as the keyboard and the gamepad.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

const char* kProgram = TUMBRIX_BINARY_DIR "/app/tumbrix";

class KeyboardScriptTest : public ::testing::Test {
 protected:
  // A player who finished the tutorial, with the clock pinned so every run deals the same board.
  RunResult play(const std::string& script, std::vector<std::string> more = {}) {
    return play(dir, script, std::move(more));
  }
  static RunResult play(WorkDir& dir, const std::string& script, std::vector<std::string> more) {
    dir.write("data/keyValueStore.json", "{\"tutorialCompleted\": true}");
    dir.write("script.txt", script);
    std::vector<std::string> argv = {kProgram,     "--headless",       "--data-dir", dir / "data",
                                     "--assets",   TUMBRIX_ASSETS_DIR, "--script",   "script.txt",
                                     "--clock-ms", "1700000000000"};
    argv.insert(argv.end(), more.begin(), more.end());
    return runProgram(argv, dir.path());
  }
  nlohmann::json dump(const std::string& name) { return dump(dir, name); }
  static nlohmann::json dump(WorkDir& dir, const std::string& name) {
    return nlohmann::json::parse(readText(dir / name), nullptr, false);
  }
  WorkDir dir;
};

// The cursor starts in the middle of the board (row 4, column 3 of Standard's 9 x 6); Space
// picks, an arrow swaps with that neighbour. The board, the score and the counts come out as a
// drag of the same blocks leaves them.
TEST_F(KeyboardScriptTest, ArrowsAndSpaceSwapExactlyAsADragDoes) {
  RunResult r = play("swap 4 3 5 3\nwait 2\ndump drag.json\n", {"--mode", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json byDrag = dump("drag.json");

  WorkDir keys;
  r = play(keys,
           "key up\ndump shown.json\nkey space\ndump picked.json\nkey up\nwait 2\ndump keys.json\n",
           {"--mode", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json shown = dump(keys, "shown.json");
  EXPECT_EQ(shown["focus"]["on"], "board");
  EXPECT_EQ(shown["focus"]["row"], 4) << "the first key only shows the cursor";
  EXPECT_EQ(shown["focus"]["column"], 3);
  EXPECT_EQ(dump(keys, "picked.json")["focus"]["picked"], true);
  const nlohmann::json byKeys = dump(keys, "keys.json");
  ASSERT_TRUE(byKeys.contains("level")) << r.output;
  EXPECT_EQ(byKeys["level"]["swapped"], 1);
  EXPECT_EQ(byKeys["level"], byDrag["level"]);
  EXPECT_EQ(byKeys["focus"]["row"], 5) << "the cursor goes with the block";
  EXPECT_EQ(byKeys["focus"]["picked"], false);
}

// Arrows at the board's edge stay on it and a second Space puts the block down.
TEST_F(KeyboardScriptTest, TheCursorStopsAtTheEdgesAndASecondSpacePutsTheBlockDown) {
  std::string script = "key left\n";
  for (int i = 0; i < 5; ++i) script += "key left\nkey down\n";
  script += "dump corner.json\nkey space\nkey space\nkey right\nwait 1\ndump unpicked.json\n";
  RunResult r = play(script, {"--mode", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json corner = dump("corner.json");
  EXPECT_EQ(corner["focus"]["row"], 0);
  EXPECT_EQ(corner["focus"]["column"], 0);
  const nlohmann::json unpicked = dump("unpicked.json");
  EXPECT_EQ(unpicked["level"]["swapped"], 0) << "a block put down swaps nothing";
  EXPECT_EQ(unpicked["focus"]["column"], 1);
}

// Escape and the pad's Start are the back key of a level: the level ends up as the back key
// leaves it.
TEST_F(KeyboardScriptTest, EscapeAndStartAreTheBackKeyOfALevel) {
  RunResult r = play("wait 0.5\nback\nwait 1\ndump back.json\n", {"--mode", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json byBack = dump("back.json");
  byBack.erase("focus");
  for (const char* key : {"escape", "start"}) {
    WorkDir other;
    r = play(other, std::string("wait 0.5\nkey ") + key + "\nwait 1\ndump key.json\n",
             {"--mode", "1"});
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json byKey = dump(other, "key.json");
    byKey.erase("focus");
    EXPECT_EQ(byKey, byBack) << key;
  }
}

// On the menu Tab moves the focus between the buttons and Enter presses the one that has it,
// exactly as a touch on it; on the mode selection an arrow turns the card; Escape comes back.
TEST_F(KeyboardScriptTest, MenusAreWalkedWithTabArrowsEnterAndEscape) {
  RunResult r = play(
      "wait 0.5\nkey tab\ndump one.json\nkey tab\ndump two.json\nkey shift+tab\ndump back.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json one = dump("one.json");
  const nlohmann::json two = dump("two.json");
  ASSERT_EQ(one["screen"], "MainMenu");
  const std::string focused = one["focus"]["on"];
  EXPECT_FALSE(focused.empty());
  EXPECT_NE(two["focus"]["on"], one["focus"]["on"]);
  EXPECT_EQ(dump("back.json")["focus"]["on"], focused);

  // The arrows stop at the top-most button.
  WorkDir arrows;
  std::string script = "wait 0.5\n";
  for (int i = 0; i < 12; ++i) script += "key up\n";
  script += "dump top.json\n";
  r = play(arrows, script, {});
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json top = dump(arrows, "top.json");
  int highest = -1;
  for (const auto& b : top["buttons"]) highest = std::max(highest, b["y"].get<int>());
  EXPECT_EQ(top["focus"]["y"], highest) << top.dump();

  // Tab until PLAY has the focus; Enter then opens the mode selection, an arrow turns its card
  // and Escape comes back.
  WorkDir tabs;
  std::string walk = "wait 0.5\n";
  for (int i = 0; i < 12; ++i) walk += "key tab\ndump tab" + std::to_string(i) + ".json\n";
  r = play(tabs, walk, {});
  ASSERT_EQ(r.status, 0) << r.output;
  int toPlay = -1;
  for (int i = 0; i < 12 && toPlay < 0; ++i) {
    if (dump(tabs, "tab" + std::to_string(i) + ".json")["focus"]["on"] == "PLAY") toPlay = i + 1;
  }
  ASSERT_GT(toPlay, 0) << "Tab never reached PLAY";
  WorkDir enter;
  std::string press = "wait 0.5\n";
  for (int i = 0; i < toPlay; ++i) press += "key tab\n";
  // On the new screen the first key shows the focus: the cards.
  press += "key enter\nwait 1\nkey tab\ndump modes.json\nkey right\nwait 1\ndump turned.json\n";
  press += "key escape\nwait 1\ndump menu.json\n";
  r = play(enter, press, {});
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json modes = dump(enter, "modes.json");
  EXPECT_EQ(modes["screen"], "ModeSelect") << modes.dump();
  int page = 0, pages = 0, turned = 0, turnedPages = 0;
  const std::string before = modes["focus"]["on"];
  const std::string after = dump(enter, "turned.json")["focus"]["on"];
  ASSERT_EQ(std::sscanf(before.c_str(), "page %d of %d", &page, &pages), 2) << before;
  ASSERT_EQ(std::sscanf(after.c_str(), "page %d of %d", &turned, &turnedPages), 2) << after;
  EXPECT_EQ(turned, page + 1) << "the arrow turned the card";
  EXPECT_EQ(turnedPages, pages);
  EXPECT_EQ(dump(enter, "menu.json")["screen"], "MainMenu");
}

TEST_F(KeyboardScriptTest, AnUnknownKeyNameStopsTheScript) {
  RunResult r = play("key f13\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("line 1: key takes up, down"), std::string::npos) << r.output;
}

}  // namespace
