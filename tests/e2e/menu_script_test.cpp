// The program started the way a player starts it: loading screen, main menu, a game, its
// game-over screen and back, with what the records keep of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

const char* kProgram = TUMBRIX_BINARY_DIR "/app/tumbrix";

class MenuScriptTest : public ::testing::Test {
 protected:
  RunResult play(const std::string& script, std::vector<std::string> more = {}) {
    // A player who finished the tutorial, unless the case is about the very first start.
    if (finished_tutorial && !std::filesystem::exists(dir / "data/keyValueStore.json")) {
      dir.write("data/keyValueStore.json", "{\"tutorialCompleted\": true}");
    }
    dir.write("script.txt", script);
    std::vector<std::string> argv = {kProgram,   "--headless",       "--data-dir", dir / "data",
                                     "--assets", TUMBRIX_ASSETS_DIR, "--script",   "script.txt"};
    argv.insert(argv.end(), more.begin(), more.end());
    return runProgram(argv, dir.path());
  }
  nlohmann::json dump(const std::string& name) {
    return nlohmann::json::parse(readText(dir / name), nullptr, false);
  }
  static std::vector<std::string> buttons(const nlohmann::json& dump) {
    std::vector<std::string> texts;
    for (const auto& button : dump["buttons"]) texts.push_back(button["text"]);
    return texts;
  }
  static bool has(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  }
  nlohmann::json stored() {
    return nlohmann::json::parse(readText(dir / "data/keyValueStore.json"), nullptr, false);
  }
  WorkDir dir;
  bool finished_tutorial = true;
};

TEST_F(MenuScriptTest, AFreshStartShowsTheLoadingScreenThenTheMenuWithoutContinue) {
  finished_tutorial = false;
  RunResult r = play(
      "dump first.json\nwait 0.5\ndump tutorial.json\nback\nframes 2\ndump menu.json\nback\n"
      "dump back.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(dump("first.json")["screen"], "Loading");
  // A player who never finished the tutorial gets it over the menu; back leaves it.
  EXPECT_EQ(dump("tutorial.json")["screen"], "LevelTutorial");
  nlohmann::json menu = dump("menu.json");
  EXPECT_EQ(menu["screen"], "MainMenu");
  const auto shown = buttons(menu);
  EXPECT_TRUE(has(shown, "PLAY"));
  EXPECT_FALSE(has(shown, "CONTINUE"));
  EXPECT_TRUE(has(shown, "gpgLeaderboards"));
  EXPECT_TRUE(has(shown, "gpgAchievements"));
  // The tip line says one of the game's tips.
  EXPECT_NE(labelStartingWith(menu, "Tumbrix has") + labelStartingWith(menu, "Focus") +
                labelStartingWith(menu, "In ") + labelStartingWith(menu, "You can") +
                labelStartingWith(menu, "The modes") + labelStartingWith(menu, "Getting") +
                labelStartingWith(menu, "Leveling"),
            "");
  EXPECT_EQ(dump("back.json")["screen"], "MainMenu");
}

TEST_F(MenuScriptTest, ATimeAttackGameFromTheMenuToItsGameOverScreenAndBack) {
  // A player who bought Time Attack: the menu, the mode selection swiped to its card, four moves,
  // the hundred seconds, the game-over screen and the way back.
  dir.write("data/storeData.json", "{\"MODE_6\": true}");
  std::string script = "wait 0.5\npress \"PLAY\"\nwait 1\n";
  for (int i = 0; i < 5; ++i) script += "drag 400 400 40 400\nwait 1\n";
  script += "dump card.json\npress \"Play\"\nwait 1\n";
  script +=
      "swap 0 0 0 1\nwait 2\nswap 1 2 1 3\nwait 2\nswap 2 4 2 5\nwait 2\nswap 0 3 1 3\nwait 2\n";
  script +=
      "dump level.json\nwait 110\ndump over.json\npress \"Main Menu\"\nwait 1\ndump back.json\n";
  RunResult r = play(script, {"--clock-ms", "1700000000000"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(labelStartingWith(dump("card.json"), "Time Attack"), "Time Attack");
  nlohmann::json level = dump("level.json");
  ASSERT_EQ(level["screen"], "LevelTimeAttack");
  const uint64_t score = level["level"]["score"];
  ASSERT_GT(score, 0u);
  nlohmann::json over = dump("over.json");
  EXPECT_EQ(over["screen"], "GameOver");
  std::string digits = std::to_string(score);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  EXPECT_EQ(labelStartingWith(over, "Score: "), "Score: " + digits);
  EXPECT_EQ(labelStartingWith(over, "High Score: "), "High Score: " + digits);
  EXPECT_TRUE(has(buttons(over), "replayButton"));
  nlohmann::json back = dump("back.json");
  EXPECT_EQ(back["screen"], "MainMenu");
  EXPECT_FALSE(has(buttons(back), "CONTINUE"));
  nlohmann::json records = stored();
  EXPECT_EQ(records["6plays"], 1);
  EXPECT_EQ(records["lifetimeGames"], 1);
  EXPECT_EQ(records["6lastScore"], std::to_string(score));
  EXPECT_EQ(records["6highScore"], std::to_string(score));

  // A second game without a move: its score is the last one, the high score stays.
  RunResult again = play("wait 110\ndump again.json\n", {"--mode", "6"});
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(labelStartingWith(dump("again.json"), "Score: "), "Score: 0");
  EXPECT_EQ(labelStartingWith(dump("again.json"), "High Score: "), "High Score: " + digits);
  records = stored();
  EXPECT_EQ(records["6plays"], 2);
  EXPECT_EQ(records["6lastScore"], "0");
  EXPECT_EQ(records["6highScore"], std::to_string(score));
}

TEST_F(MenuScriptTest, ContinueResumesTheGameLeftAndTheBackgroundPausesIt) {
  ASSERT_EQ(play("wait 1\n", {"--mode", "6"}).status, 0);
  RunResult r = play(
      "wait 0.5\ndump menu.json\npress \"CONTINUE\"\nwait 1\ndump level.json\nbackground\n"
      "dump away.json\nforeground\nwait 0.5\ndump back.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(buttons(dump("menu.json")), "CONTINUE"));
  EXPECT_EQ(dump("level.json")["screen"], "LevelTimeAttack");
  nlohmann::json away = dump("away.json");
  EXPECT_FALSE(away["animating"].get<bool>());
  EXPECT_FALSE(away["level"]["input_enabled"].get<bool>());
  EXPECT_TRUE(dump("back.json")["level"]["input_enabled"].get<bool>());
}

TEST_F(MenuScriptTest, SixHoursAfterTheFirstStartTheParcelIsPressedByItsPicture) {
  ASSERT_EQ(play("wait 1\n", {"--clock-ms", "1700000000000"}).status, 0);
  RunResult r = play("wait 1\ndump gift.json\npress \"reward\"\nwait 2\ndump opened.json\n",
                     {"--clock-ms", "1700021600000"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(buttons(dump("gift.json")), "reward"));
  EXPECT_EQ(dump("gift.json")["coins"], 0);
  nlohmann::json opened = dump("opened.json");
  EXPECT_FALSE(has(buttons(opened), "reward"));
  EXPECT_GE(opened["coins"].get<int>(), 750);
  EXPECT_LE(opened["coins"].get<int>(), 1250);
  // A picture no button shows stops the script.
  EXPECT_EQ(play("press \"noSuchPicture\"\n").status, 2);
}

}  // namespace

namespace {

// Damaged progress files still read as defaults, but none is lost without a trace: each is kept
// beside its replacement as "<name>.damaged", the log names it and why, and the first screen the
// player sees says once that some progress could not be read.
TEST_F(MenuScriptTest, DamagedProgressFilesAreKeptLoggedAndTheMenuSaysSoOnce) {
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"storeData.json", "{\"Currency\": \"2000"},
      {"achievements.json", std::string("\x13\x37\0garbage", 10)},
      {"preferences.json", "[1, 2,"},
  };
  for (const auto& [name, bytes] : damaged) dir.write("data/" + name, bytes);
  RunResult r = play("wait 0.5\ndump menu.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json menu = dump("menu.json");
  EXPECT_EQ(menu["screen"], "MainMenu");
  EXPECT_EQ(labelStartingWith(menu, "Some progress"), "Some progress could not be read")
      << menu.dump();
  for (const auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readText(dir / ("data/" + name + ".damaged")), bytes);
    EXPECT_NE(r.output.find("data/" + name + "' cannot be read (not valid JSON)"),
              std::string::npos)
        << r.output;
  }
  // Told once: the next start reads the new files and says nothing.
  r = play("wait 0.5\ndump again.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(labelStartingWith(dump("again.json"), "Some progress"), "");
  EXPECT_EQ(r.output.find("cannot be read"), std::string::npos) << r.output;

  // The key-value store's damage is kept the same way before the store is written anew.
  const std::string values = "{\"tutorialCompleted\": true, \"experience\": 77";
  dir.write("data/keyValueStore.json", values);
  r = play("wait 0.5\ndump values.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readText(dir / "data/keyValueStore.json.damaged"), values);
  EXPECT_NE(r.output.find("keyValueStore.json' cannot be read"), std::string::npos) << r.output;
}

}  // namespace
