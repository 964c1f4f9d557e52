// Whole games played by the real program, headless, through scripts and their dumps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "run_program.h"

namespace {

// Block types in play for a naked score: four, and one more at each threshold.
int types_for(uint64_t naked_score) {
  int types = 4;
  for (uint64_t threshold : {2500u, 10000u, 20000u, 50000u, 100000u}) {
    if (naked_score >= threshold) ++types;
  }
  return types;
}

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";

class LevelScriptTest : public ::testing::Test {
 protected:
  RunResult play(int mode, const std::string& script, std::vector<std::string> more = {}) {
    return play_in(dir, mode, script, std::move(more));
  }
  // A run with the data folder of another work folder: a second player, or the same one later.
  static RunResult play_in(const WorkDir& where, int mode, const std::string& script,
                           std::vector<std::string> more = {}) {
    where.write("script.txt", script);
    std::vector<std::string> argv = {
        kProgram,   "--headless",         "--data-dir", where / "data",
        "--assets", TUMBRIX_ASSETS_DIR,   "--clock-ms", "1700000000000",
        "--mode",   std::to_string(mode), "--script",   "script.txt"};
    argv.insert(argv.end(), more.begin(), more.end());
    return runProgram(argv, where.path());
  }
  nlohmann::json level(const std::string& name) { return level_in(dir, name); }
  static nlohmann::json level_in(const WorkDir& where, const std::string& name) {
    auto dump = nlohmann::json::parse(readText(where / name), nullptr, false);
    return dump.is_object() && dump.contains("level") ? dump["level"] : nlohmann::json();
  }
  WorkDir dir;
};

TEST_F(LevelScriptTest, StandardGameFromTheFirstSwapToGameOver) {
  // Five swaps along the bottom rows, then the move timer takes the remaining swaps one by one.
  std::string script = "dump d0.json\n";
  const char* swaps[] = {"0 0 0 1", "1 2 1 3", "2 4 2 5", "0 3 1 3", "3 1 4 1"};
  for (int i = 0; i < 5; ++i) {
    script +=
        std::string("swap ") + swaps[i] + "\nwait 4\ndump d" + std::to_string(i + 1) + ".json\n";
  }
  script += "wait 900\ndump end.json\n";
  RunResult r = play(1, script);
  ASSERT_EQ(r.status, 0) << r.output;

  nlohmann::json previous = level("d0.json");
  ASSERT_TRUE(previous.is_object());
  EXPECT_EQ(previous["mode"], 1);
  EXPECT_EQ(previous["swaps_left"], 10);
  EXPECT_EQ(previous["swapped"], 0);
  EXPECT_EQ(previous["number_of_types"], 4);
  EXPECT_EQ(previous["board"].size(), 9u);
  const std::set<int> paid = {0, 3, 5, 12, 25};  // what the combo levels pay
  bool scored = false;
  for (int i = 1; i <= 5; ++i) {
    nlohmann::json now = level("d" + std::to_string(i) + ".json");
    ASSERT_TRUE(now.is_object()) << i;
    EXPECT_EQ(now["swapped"], i);
    const int gained = now["swaps_left"].get<int>() - previous["swaps_left"].get<int>() + 1;
    EXPECT_TRUE(paid.count(gained)) << "move " << i << " gained " << gained;
    EXPECT_GE(now["score"].get<uint64_t>(), previous["score"].get<uint64_t>());
    EXPECT_EQ(now["number_of_types"].get<int>(), types_for(now["naked_score"].get<uint64_t>()))
        << "move " << i;
    if (now["score"] == previous["score"]) {
      // A swap that makes no line still costs its swap and pays nothing.
      EXPECT_EQ(gained, 0) << "move " << i;
    } else {
      scored = true;
    }
    EXPECT_NE(now["board"], previous["board"]) << i;
    EXPECT_TRUE(now["input_enabled"].get<bool>()) << i;
    EXPECT_FALSE(now["game_ended"].get<bool>()) << i;
    previous = now;
  }
  EXPECT_TRUE(scored) << "no swap made a line";
  // Once the move timer has taken the last swap, the game-over screen shows the game's score.
  auto end = nlohmann::json::parse(readText(dir / "end.json"), nullptr, false);
  ASSERT_TRUE(end.is_object());
  EXPECT_EQ(end["screen"], "GameOver");
  EXPECT_FALSE(end.contains("level"));
  std::string digits = std::to_string(previous["score"].get<uint64_t>());
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  const std::string score = "Score: " + digits;
  bool shown = false;
  for (const auto& text : end["labels"]) shown = shown || text == score;
  EXPECT_TRUE(shown) << end["labels"];
}

TEST_F(LevelScriptTest, ClosingMidGameAndStartingAgainResumesTheSameGame) {
  ASSERT_EQ(play(1, "swap 0 0 0 1\nwait 3\nswap 1 1 1 2\nwait 5\ndump a.json\n").status, 0);
  ASSERT_EQ(play(1, "dump b.json\n").status, 0);
  nlohmann::json a = level("a.json");
  nlohmann::json b = level("b.json");
  ASSERT_TRUE(a.is_object());
  for (const char* key : {"board", "score", "naked_score", "swaps_left", "swapped",
                          "number_of_types", "multiplier"}) {
    EXPECT_EQ(a[key], b[key]) << key;
  }
  // A game of another mode starts afresh and leaves the saved one alone.
  ASSERT_EQ(play(7, "dump c.json\n").status, 0);
  EXPECT_EQ(level("c.json")["swapped"], 0);
}

TEST_F(LevelScriptTest, ResumedGameGoesOnWithTheSameBlocksAndTheTimeThatWasLeft) {
  // Both swaps make lines on the board of this clock, so both moves refill from the generator.
  const std::string first = "swap 0 0 0 1\nwait 3\nwait 10\ndump closing.json\n";
  const std::string second = "swap 0 3 1 3\nwait 3\n";
  ASSERT_EQ(play(1, first + second + "dump whole.json\n").status, 0);
  const nlohmann::json whole = level("whole.json");
  ASSERT_TRUE(whole.is_object());

  WorkDir closed;
  ASSERT_EQ(play_in(closed, 1, first).status, 0);
  ASSERT_EQ(play_in(closed, 1, second + "dump resumed.json\n").status, 0);
  const nlohmann::json resumed = level_in(closed, "resumed.json");
  // A game restarted with a fresh generator would refill with other blocks.
  for (const char* key : {"board", "score", "naked_score", "swaps_left", "swapped",
                          "number_of_types", "multiplier"}) {
    EXPECT_EQ(resumed[key], whole[key]) << key;
  }

  // Closed about 11 s into the 32 s move time: about 21 s are left after the restart, not 32.
  WorkDir timed;
  ASSERT_EQ(play_in(timed, 1, first).status, 0);
  const int swaps = level_in(timed, "closing.json")["swaps_left"].get<int>();
  ASSERT_EQ(play_in(timed, 1, "wait 17\ndump before.json\nwait 6\ndump after.json\n").status, 0);
  EXPECT_EQ(level_in(timed, "before.json")["swaps_left"].get<int>(), swaps);
  EXPECT_EQ(level_in(timed, "after.json")["swaps_left"].get<int>(), swaps - 1);
}

TEST_F(LevelScriptTest, DamagedSaveIsReportedAndANewGameStarts) {
  std::filesystem::create_directories(dir / "data");
  dir.write("data/saveGame.bin", "not a saved game");
  RunResult r = play(1, "dump fresh.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("saveGame.bin' cannot be read (save corrupted)"), std::string::npos)
      << r.output;
  EXPECT_EQ(level("fresh.json")["swapped"], 0);
  EXPECT_EQ(level("fresh.json")["swaps_left"], 10);
  // The damaged file is gone; what is there now is the new game, saved as the program closed.
  ASSERT_EQ(play(1, "dump again.json\n").status, 0);
  EXPECT_EQ(level("again.json")["board"], level("fresh.json")["board"]);

  // A save whose checksum holds but whose board holds a block no game has is refused by the
  // checks after reading, and is reported the same way.
  std::string save = readText(dir / "data/saveGame.bin");
  ASSERT_FALSE(save.empty());
  save.back() = 'z';
  dir.write("data/saveGame.bin", save);
  r = play(1, "dump checked.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("the saved game '"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("saveGame.bin' cannot be read (save invalid)"), std::string::npos)
      << r.output;
  EXPECT_EQ(level("checked.json")["swapped"], 0);
}

TEST_F(LevelScriptTest, TapFiresTheSpecialBlockTheComboLeftAndNothingElse) {
  // The showcase's line of five leaves a row clear on the top row (row 8), column 2.
  dir.write("script.txt",
            "swap 0 2 1 2\nwait 4\ndump combo.json\ntap 0 0\nframes 2\ndump plain.json\n"
            "tap 8 2\nframes 5\ndump firing.json\nwait 4\ndump fired.json\n");
  RunResult r = runProgram(
      {kProgram, "--headless", "--data-dir", dir / "data", "--assets", TUMBRIX_ASSETS_DIR,
       "--clock-ms", "1700000000000", "--test-scene", "level-showcase", "--script", "script.txt"},
      dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json combo = level("combo.json");
  ASSERT_TRUE(combo.is_object());
  ASSERT_EQ(combo["board"][0].get<std::string>()[2], '1') << combo["board"].dump();
  // A tap on a plain block is no move.
  const nlohmann::json plain = level("plain.json");
  EXPECT_EQ(plain["board"], combo["board"]);
  EXPECT_TRUE(plain["input_enabled"].get<bool>());
  // The row clear takes its own row, costs no swap and scores.
  const nlohmann::json firing = level("firing.json");
  EXPECT_EQ(firing["board"][0], "......");
  EXPECT_FALSE(firing["input_enabled"].get<bool>());
  const nlohmann::json fired = level("fired.json");
  EXPECT_GT(fired["score"].get<uint64_t>(), combo["score"].get<uint64_t>());
  EXPECT_EQ(fired["swaps_left"], combo["swaps_left"]);
  EXPECT_EQ(fired["swapped"], combo["swapped"]);
  EXPECT_TRUE(fired["input_enabled"].get<bool>());
  EXPECT_EQ(fired["board"][0].get<std::string>().find('.'), std::string::npos) << "refilled";
}

TEST_F(LevelScriptTest, EveryPlayableModeStartsFromTheCommandLine) {
  const struct {
    int mode;
    const char* screen;
    int swaps_left;
  } cases[] = {{0, "LevelTutorial", 10},  {1, "LevelStandard", 10},   {2, "LevelChampionship", 10},
               {5, "LevelStrategy", 100}, {6, "LevelTimeAttack", 10}, {7, "LevelFreeplay", 10},
               {8, "LevelCustom", 10}};
  for (const auto& c : cases) {
    WorkDir fresh;
    RunResult r = play_in(fresh, c.mode, "dump start.json\n");
    ASSERT_EQ(r.status, 0) << r.output;
    auto dump = nlohmann::json::parse(readText(fresh / "start.json"), nullptr, false);
    ASSERT_TRUE(dump.contains("level")) << c.mode;
    EXPECT_EQ(dump["screen"], c.screen);
    EXPECT_EQ(dump["level"]["mode"], c.mode);
    EXPECT_EQ(dump["level"]["swaps_left"], c.swaps_left) << c.screen;
    EXPECT_TRUE(dump["level"]["input_enabled"].get<bool>()) << c.screen;
  }
}

TEST_F(LevelScriptTest, LevelCommandsNameTheirLineWhenTheyCannotBeCarriedOut) {
  RunResult r = play(1, "frames 1\nswap 0 0 9 0\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("line 2: swap: the cell is outside the board of 9 x 6"),
            std::string::npos)
      << r.output;
}

}  // namespace

namespace {

// A small file system of its own that the test fills up: a tmpfs where the test may mount one
// (as root), else none, and the run gets a file-size limit instead, which fails writes the same way.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& where) : where_(where) {
    std::filesystem::create_directories(where);
    const std::string command = "mount -t tmpfs -o size=512k tmpfs '" + where + "' 2>/dev/null";
    mounted_ = ::geteuid() == 0 && std::system(command.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) std::system(("umount '" + where_ + "'").c_str());
  }
  bool mounted() const { return mounted_; }
  // Takes every free block, so the next write of the game fails as on a full disk.
  void fill() const {
    std::FILE* filler = std::fopen((where_ + "/filler").c_str(), "wb");
    if (!filler) return;
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    std::fclose(filler);
  }

 private:
  std::string where_;
  bool mounted_ = false;
};

class FullDiskScriptTest : public ::testing::Test {
 protected:
  // In a window (SDL's dummy driver in tests), so script waits take real time and the test can
  // fill the disk while the game plays.
  RunResult play(const std::string& script, rlim_t limit = RLIM_INFINITY) {
    dir.write("script.txt", script);
    return runProgram({kProgram, "--data-dir", dir / "disk/data", "--assets", TUMBRIX_ASSETS_DIR,
                       "--clock-ms", "1700000000000", "--mode", "1", "--script", "script.txt"},
                      dir.path(), limit);
  }
  nlohmann::json level(const std::string& name) {
    auto dump = nlohmann::json::parse(readText(dir / name), nullptr, false);
    return dump.is_object() && dump.contains("level") ? dump["level"] : nlohmann::json();
  }
  std::map<std::string, std::string> data_files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "disk/data")) {
      files[entry.path().filename().string()] = readText(entry.path().string());
    }
    return files;
  }
  WorkDir dir;
};

// The disk fills up during play: the game goes on, the player is told once that the game could
// not be saved, the log names each failing file once rather than at every save, and the files
// written before the disk filled are still whole.
TEST_F(FullDiskScriptTest, TheGameGoesOnTellsThePlayerAndLogsEachFailingFileOnce) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SmallDisk disk(dir / "disk");
  const std::string first = "frames 2\nswap 0 0 0 1\nwait 1\ndump before.json\n";
  // Under a file-size limit the dumps could not be written either: that run plays without them.
  std::string then, then_undumped;
  const char* swaps[] = {"1 2 1 3", "2 4 2 5", "0 3 1 3", "3 1 4 1", "0 5 1 5", "2 0 2 1"};
  for (int i = 0; i < 6; ++i) {
    then_undumped += std::string("swap ") + swaps[i] + "\nwait 0.5\n";
    then += std::string("swap ") + swaps[i] + "\nwait 0.5\ndump d" + std::to_string(i) + ".json\n";
  }
  RunResult r;
  std::map<std::string, std::string> written;
  if (disk.mounted()) {
    // One game: the disk fills while it waits after its first move.
    std::thread game([&] { r = play(first + "wait 4\n" + then); });
    for (int i = 0; i < 400 && !std::filesystem::exists(dir / "before.json"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    written = data_files();
    disk.fill();
    game.join();
  } else {
    std::cout << "no tmpfs to be had (not root): a file-size limit stands in for the full disk\n";
    ASSERT_EQ(play(first).status, 0);
    written = data_files();
    // Two bytes: the start's write check ("ok") passes, every file of the game is larger.
    r = play(then_undumped, 2);
  }
  ASSERT_EQ(r.status, 0) << r.output;
  if (disk.mounted()) {
    const int swapped_before = level("before.json")["swapped"].get<int>();
    const nlohmann::json last = level("d5.json");
    EXPECT_GT(last["swapped"].get<int>(), swapped_before) << "the game went on";
    EXPECT_FALSE(last["game_ended"].get<bool>());
    const auto dump0 = nlohmann::json::parse(readText(dir / "d0.json"), nullptr, false);
    EXPECT_EQ(labelStartingWith(dump0, "Could not save"), "Could not save the game")
        << dump0.dump();
  }

  std::map<std::string, int> failures;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find("cannot write '");
    if (at == std::string::npos) continue;
    const auto end = line.find('\'', at + 14);
    ++failures[line.substr(at + 14, end - at - 14)];
  }
  EXPECT_FALSE(failures.empty()) << r.output;
  for (const auto& [path, count] : failures) EXPECT_EQ(count, 1) << path;
  EXPECT_LT(std::count(r.output.begin(), r.output.end(), '\n'), 20) << r.output;

  for (const auto& [name, bytes] : written) {
    EXPECT_TRUE(readText((dir / "disk/data/") + name) == bytes) << name << " changed or was torn";
  }
}

}  // namespace
