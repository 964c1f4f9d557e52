// The settings screens driven through the real program: the theme selector walks every owned
// theme, a level started afterwards is drawn in the chosen one, the choice survives a restart,
// and the developer tools appear only with the developer's account.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";
const std::string kClock = "1700000000000";
const std::string kRightArrow = "press \"rightArrow\"\n";

bool shows(const nlohmann::json& dump, const std::string& text) {
  if (!dump.contains("labels")) return false;
  for (const auto& label : dump["labels"]) {
    if (label == text) return true;
  }
  return false;
}

RunResult run(const WorkDir& dir, const std::string& data, std::vector<std::string> args) {
  std::vector<std::string> argv = {kProgram,   "--headless",       "--data-dir", dir / data,
                                   "--assets", TUMBRIX_ASSETS_DIR, "--clock-ms", kClock};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, dir.path());
}

nlohmann::json dump(const WorkDir& dir, const std::string& name) {
  return nlohmann::json::parse(readText(dir / name), nullptr, false);
}

// The RGB pixels of the top quarter of a PNG: the info bar and the level's header, which hold no
// blocks, so two games of one theme on different boards look alike there.
std::vector<std::uint8_t> top_quarter(const std::string& path) {
  std::vector<std::uint8_t> out;
  SDL_Surface* shot = IMG_Load(path.c_str());
  if (!shot) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  if (!rgba) return out;
  for (int y = 0; y < rgba->h / 4; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) out.insert(out.end(), row + 4 * x, row + 4 * x + 3);
  }
  SDL_FreeSurface(rgba);
  return out;
}

// Mean difference per colour channel, 0 to 255; -1 when the pictures cannot be compared.
double difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return -1;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / static_cast<double>(a.size());
}

// A data folder "ownID" for a player who has only ever had theme id, chosen; returns its name.
std::string only_theme_folder(const WorkDir& dir, int id) {
  const std::string own = "own" + std::to_string(id);
  std::filesystem::create_directories(dir / own);
  dir.write(own + "/storeData.json", R"({"THEME_)" + std::to_string(id) + R"(": true})");
  dir.write(own + "/preferences.json", R"({"Theme": )" + std::to_string(id) + "}");
  return own;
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
    const std::string own = only_theme_folder(dir, id);
    RunResult reference =
        run(dir, own, {"--mode", "1", "--frames", "5", "--screenshot", own + ".png"});
    ASSERT_EQ(reference.status, 0) << reference.output;
    const std::string picture = readText(dir / shot);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture, readText(dir / (own + ".png"))) << "the level is drawn in " << name;
    levels.push_back(picture);
  }
  for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_NE(levels[i], levels[i - 1]);
}

TEST(SettingsScriptTest, FromTheMenuEachOwnedThemeInTurnThenALevelDrawnInIt) {
  WorkDir dir;
  std::filesystem::create_directories(dir / "data");
  dir.write("data/storeData.json",
            R"({"THEME_1": true, "THEME_2": true, "THEME_4": true, "THEME_5": true})");
  // A player past the tutorial starts on the menu.
  dir.write("data/keyValueStore.json", R"({"tutorialCompleted": true})");
  const std::vector<int> walk = {5, 4, 2, 1, 0};
  // Menu, options, the next theme, back to the menu, and a Standard game from mode selection.
  dir.write("walk.txt",
            "wait 1\npress \"OPTIONS\"\nwait 0.5\n" + kRightArrow +
                "frames 3\ndump options.json\nback\nwait 0.5\npress \"PLAY\"\nwait 0.5\n"
                "press \"Play\"\nwait 1\ndump level.json\nscreenshot level.png\n");
  std::vector<std::vector<std::uint8_t>> played;
  std::vector<std::vector<std::uint8_t>> references;
  for (int id : walk) {
    SCOPED_TRACE(id);
    RunResult r = run(dir, "data", {"--script", "walk.txt"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(dump(dir, "options.json")["screen"], "game::Options");
    auto level = dump(dir, "level.json");
    ASSERT_TRUE(level.contains("level")) << level.dump();
    EXPECT_EQ(level["level"]["mode"], 1);
    std::filesystem::rename(dir / "level.png", dir / ("played" + std::to_string(id) + ".png"));
    played.push_back(top_quarter(dir / ("played" + std::to_string(id) + ".png")));
    // The next walk starts a new game rather than continuing this one.
    std::filesystem::remove(dir / "data/saveGame.bin");

    // The same mode, a second into the game, for a player who only ever had this theme.
    const std::string own = only_theme_folder(dir, id);
    RunResult reference =
        run(dir, own, {"--mode", "1", "--frames", "61", "--screenshot", own + ".png"});
    ASSERT_EQ(reference.status, 0) << reference.output;
    references.push_back(top_quarter(dir / (own + ".png")));
  }
  // Each played level looks like its own theme's reference and like no other.
  for (std::size_t i = 0; i < walk.size(); ++i) {
    SCOPED_TRACE(walk[i]);
    const double same = difference(played[i], references[i]);
    ASSERT_GE(same, 0);
    EXPECT_LT(same, 3.0);
    for (std::size_t j = 0; j < walk.size(); ++j) {
      if (j == i) continue;
      EXPECT_GT(difference(played[i], references[j]), 3 * same + 5) << walk[j];
    }
  }

  // After a restart the options screen still shows the last theme chosen.
  dir.write("look.txt", "wait 1\npress \"OPTIONS\"\nwait 0.5\ndump look.json\n");
  RunResult again = run(dir, "data", {"--script", "look.txt"});
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_TRUE(shows(dump(dir, "look.json"), "Default"));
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
  RunResult developer = run(
      dir, "dev", {"--developer-account", "--test-scene", "options-3", "--script", "tools.txt"});
  ASSERT_EQ(developer.status, 0) << developer.output;
  auto tools = dump(dir, "tools.json");
  EXPECT_TRUE(shows(tools, "Toggle Debug Stats"));
  EXPECT_EQ(tools["coins"], 50000);
}

}  // namespace
