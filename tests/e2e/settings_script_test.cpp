// The settings screens driven through the real program: the theme selector walks every owned
// theme, a level started afterwards is drawn in the chosen one, the choice survives a restart,
// and the developer tools appear only with the developer's account.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";
const std::string kClock = "1700000000000";
// The theme selector's right arrow on a fresh player's first options page (window pixels, y up).
const std::string kRightArrow = "touch 285 315\n";

bool shows(const nlohmann::json& dump, const std::string& text) {
  if (!dump.contains("labels")) return false;
  for (const auto& label : dump["labels"]) {
    if (label == text) return true;
  }
  return false;
}

RunResult run(const WorkDir& dir, const std::string& data, std::vector<std::string> args) {
  std::vector<std::string> argv = {kProgram,   "--headless", "--data-dir", dir / data,
                                   "--assets", TUMBRIX_ASSETS_DIR, "--clock-ms", kClock};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, dir.path());
}

nlohmann::json dump(const WorkDir& dir, const std::string& name) {
  return nlohmann::json::parse(readText(dir / name), nullptr, false);
}

TEST(SettingsScriptTest, EveryOwnedThemeInTurnRestylesTheNextLevelAndSurvivesARestart) {
  WorkDir dir;
  std::filesystem::create_directories(dir / "data");
  dir.write("data/storeData.json",
            R"({"THEME_1": true, "THEME_2": true, "THEME_4": true, "THEME_5": true})");
  // The selector walks Material, Flat, Vapor, Echo, then back to Default.
  const std::vector<std::pair<int, std::string>> walk = {
      {5, "Material"}, {4, "Flat"}, {2, "Vapor"}, {1, "Echo"}, {0, "Default"}};
  std::vector<std::string> levels;
  for (const auto& [id, name] : walk) {
    SCOPED_TRACE(name);
    dir.write("pick.txt", kRightArrow + "frames 3\ndump pick.json\n");
    RunResult picked = run(dir, "data", {"--test-scene", "options-1", "--script", "pick.txt"});
    ASSERT_EQ(picked.status, 0) << picked.output;
    EXPECT_TRUE(shows(dump(dir, "pick.json"), name));

    // A restart shows the chosen theme on the selector and plays the next level in it.
    dir.write("look.txt", "dump look.json\n");
    RunResult again = run(dir, "data", {"--test-scene", "options-1", "--script", "look.txt"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(shows(dump(dir, "look.json"), name));
    const std::string shot = "level" + std::to_string(id) + ".png";
    RunResult level = run(dir, "data", {"--mode", "1", "--frames", "5", "--screenshot", shot});
    ASSERT_EQ(level.status, 0) << level.output;
    std::filesystem::remove(dir / "data/saveGame.bin");

    // The same level drawn by a player who has only ever had that theme.
    const std::string own = "own" + std::to_string(id);
    std::filesystem::create_directories(dir / own);
    dir.write(own + "/storeData.json", R"({"THEME_)" + std::to_string(id) + R"(": true})");
    dir.write(own + "/preferences.json", R"({"Theme": )" + std::to_string(id) + "}");
    RunResult reference = run(dir, own, {"--mode", "1", "--frames", "5", "--screenshot",
                                         own + ".png"});
    ASSERT_EQ(reference.status, 0) << reference.output;
    const std::string picture = readText(dir / shot);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture, readText(dir / (own + ".png"))) << "the level is drawn in " << name;
    levels.push_back(picture);
  }
  for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_NE(levels[i], levels[i - 1]);
}

TEST(SettingsScriptTest, DeveloperToolsNeedTheDevelopersAccount) {
  WorkDir dir;
  dir.write("look.txt", "dump look.json\n");
  RunResult player = run(dir, "player", {"--test-scene", "options-3", "--script", "look.txt"});
  ASSERT_EQ(player.status, 0) << player.output;
  auto ordinary = dump(dir, "look.json");
  EXPECT_TRUE(shows(ordinary, "Reset Stats"));
  EXPECT_FALSE(shows(ordinary, "50k"));
  EXPECT_FALSE(shows(ordinary, "Toggle Debug Stats"));

  // A hand-edited record of the online services' stand-in does not make a developer.
  std::filesystem::create_directories(dir / "player");
  dir.write("player/googlePlay.json", R"({"admin_account": true, "developer": true})");
  RunResult edited = run(dir, "player", {"--test-scene", "options-3", "--script", "look.txt"});
  ASSERT_EQ(edited.status, 0) << edited.output;
  EXPECT_FALSE(shows(dump(dir, "look.json"), "50k"));

  dir.write("tools.txt", "press \"50k\"\nframes 2\ndump tools.json\n");
  RunResult developer = run(dir, "dev", {"--developer-account", "--test-scene", "options-3",
                                         "--script", "tools.txt"});
  ASSERT_EQ(developer.status, 0) << developer.output;
  auto tools = dump(dir, "tools.json");
  EXPECT_TRUE(shows(tools, "Toggle Debug Stats"));
  EXPECT_EQ(tools["coins"], 50000);
}

}  // namespace
