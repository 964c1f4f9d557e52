// Puzzle, Combo and the hardcore modes played by the real program, headless: games continued from
// a stored stage and a saved board, played to the score card and the end, resumed after closing,
// and thrown away with the restart swipe.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_manager.h"
#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";

// A saved game of a staged mode: the board from the bottom row up, '.' for an empty cell.
SaveGame staged_save(int mode, int stage, int width, int height, int types,
                     const std::vector<std::string>& bottom_up, float time_left = 0.0f) {
  SaveGame game;
  LevelData& data = game.data.level_data;
  data.mode = mode;
  data.stage = stage;
  data.width = width;
  data.height = height;
  data.number_of_types = types;
  data.time_left = time_left;
  game.data.score_save.types_grow = false;
  game.data.score_save.number_of_types = types;
  game.data.score_save.swaps_left = 10;
  game.data.random_state = 12345;
  game.field.columns = width;
  game.field.visible_rows = height;
  // The grid is twice as high as the visible part, and the loop below fills all of it, so the
  // board string must come out at columns * grid_rows characters: 40 for a 4 x 5 game.
  game.field.grid_rows = 2 * height;
  for (int r = 0; r < 2 * height; ++r) {
    for (int c = 0; c < width; ++c) {
      // Rows may be short or left out: "aab" on a board 4 wide leaves column 3 empty, and rows
      // past the end of the list are empty too. The row test has to come first, as bottom_up[r]
      // would otherwise read past the end.
      const bool given = r < static_cast<int>(bottom_up.size()) &&
                         c < static_cast<int>(bottom_up[r].size()) && bottom_up[r][c] != '.';
      // An empty cell is a real zero character, not a skipped one, so cell (r, c) stays at index r
      // * width + c.
      game.field.board += given ? bottom_up[r][c] : '\0';
    }
  }
  return game;
}

// A swap of any two cells that lines up three of a kind in a row or a column (board top row first).
std::optional<std::vector<int>> destroying_swap(std::vector<std::string> board) {
  // The board is taken by value because swaps are tried in place. It must hold no line beforehand:
  // has_line looks at the whole board, so an old line would make a useless swap look good.
  const int rows = static_cast<int>(board.size());
  const int columns = rows ? static_cast<int>(board[0].size()) : 0;
  // Turns the dump's top-first rows into the script's rows counted from the bottom: with 6 rows,
  // at(0, c) reads board[5][c].
  auto at = [&](int r, int c) -> char& { return board[rows - 1 - r][c]; };
  auto has_line = [&] {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const char t = at(r, c);
        if (t == '.') continue;
        // Looking only right and up is enough, since any line is met from its leftmost or lowest
        // cell.
        if (c + 2 < columns && at(r, c + 1) == t && at(r, c + 2) == t) return true;
        if (r + 2 < rows && at(r + 1, c) == t && at(r + 2, c) == t) return true;
      }
    }
    return false;
  };
  // Cells are numbered row by row from the bottom: with 4 columns, 6 is row 1, column 2. Starting
  // b after a tries each pair once.
  for (int a = 0; a < rows * columns; ++a) {
    for (int b = a + 1; b < rows * columns; ++b) {
      char& x = at(a / columns, a % columns);
      char& y = at(b / columns, b % columns);
      if (x == '.' || y == '.' || x == y) continue;
      // x and y refer into the board, so has_line sees the swap; the second swap must undo it
      // before the next pair is tried.
      std::swap(x, y);
      const bool line = has_line();
      std::swap(x, y);
      if (line) return std::vector<int>{a / columns, a % columns, b / columns, b % columns};
    }
  }
  return std::nullopt;
}

// A test seeds the data directory with store_stage and save, runs the program with play, then
// reads back the dumps and the data files. Each play is a separate run on the same directory, so a
// second call in one test stands for closing and reopening the game, and seeding has to come
// before the run that needs it.
class StagedScriptTest : public ::testing::Test {
 protected:
  RunResult play(int mode, const std::string& script) {
    dir.write("script.txt", script);
    return runProgram(
        {kProgram, "--headless", "--data-dir", dir / "data", "--assets", TUMBRIX_ASSETS_DIR,
         "--clock-ms", "1700000000000", "--mode", std::to_string(mode), "--script", "script.txt"},
        dir.path().string());
  }
  void store_stage(int mode, int stage) {
    dir.write("data/keyValueStore.json",
              nlohmann::json{{"modeDifficulty" + std::to_string(mode), stage}}.dump());
  }
  // Text that does not parse gives a discarded value rather than an exception, and then 0, the
  // same answer as for a stored stage 0.
  int stored_stage(int mode) {
    auto store = nlohmann::json::parse(readText(dir / "data/keyValueStore.json"), nullptr, false);
    const std::string key = "modeDifficulty" + std::to_string(mode);
    return store.is_object() && store.contains(key) ? store[key].get<int>() : 0;
  }
  void save(const SaveGame& game) {
    const std::vector<unsigned char> bytes = SaveManager::serialize(game);
    // Built from iterators, not from a C string, so the zero bytes of empty cells do not cut the
    // save short.
    dir.write("data/saveGame.bin", std::string(bytes.begin(), bytes.end()));
  }
  SaveGame saved() {
    const std::string text = readText(dir / "data/saveGame.bin");
    return SaveManager::parse(std::vector<unsigned char>(text.begin(), text.end()));
  }
  nlohmann::json dump(const std::string& name) {
    return nlohmann::json::parse(readText(dir / name), nullptr, false);
  }
  static std::string swap_line(const std::vector<int>& s) {
    return "swap " + std::to_string(s[0]) + " " + std::to_string(s[1]) + " " +
           std::to_string(s[2]) + " " + std::to_string(s[3]) + "\n";
  }
  // The game is over: the game-over screen runs, or the finished level is still on show.
  static bool over(const nlohmann::json& d) {
    // The order matters: a const json object must not be indexed with a key it lacks, and
    // game_ended can only be read from a level that is not null.
    return !d.contains("level") || d["level"].is_null() || d["level"]["game_ended"].get<bool>();
  }

  WorkDir dir;
};

TEST_F(StagedScriptTest, PuzzleFromAStoredStageClearsTheBoardShowsTheCardAndEnds) {
  store_stage(3, 2);
  // Swapping (0,2) with (1,2) turns "aab" and "bba" into "aaa" and "bbb", so one swap clears all
  // six blocks.
  save(staged_save(3, 2, 4, 5, 2, {"aab", "bba"}));
  RunResult r = play(3,
                     "dump d0.json\nswap 0 2 1 2\nwait 3\ndump card.json\nscreenshot card.png\n"
                     "wait 14\ndump end.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json d0 = dump("d0.json");
  EXPECT_EQ(d0["level"]["stage"], 2);
  EXPECT_EQ(d0["level"]["board"].size(), 5u);
  EXPECT_EQ(d0["level"]["board"][0].get<std::string>().size(), 4u);
  nlohmann::json card = dump("card.json");
  // 6 blocks in one step: 216; a 20-cell board cleared with one swap and two types.
  EXPECT_EQ(labelStartingWith(card, "Remaining"),
            "Remaining Blocks Bonus: 1,080\nTotal Swaps Bonus: 162\nNumber of types Bonus: 64"
            "\nPerfect Score!\n\nIncreasing stage :)");
  // The step's points and the card's three bonuses add up to 1,522.
  EXPECT_EQ(card["level"]["score"], 216 + 1080 + 162 + 64);
  EXPECT_TRUE(card["level"]["game_ended"].get<bool>());
  EXPECT_TRUE(over(dump("end.json")));
  EXPECT_EQ(labelStartingWith(dump("end.json"), "Remaining"), "");
  EXPECT_EQ(stored_stage(3), 3);
  EXPECT_FALSE(dir.exists("data/saveGame.bin"));
}

TEST_F(StagedScriptTest, RestartSwipeAboveTheBoardStartsAFreshGameAtTheStoredStage) {
  store_stage(3, 3);  // 4 x 6
  // The first swap only makes the swap count 1, so that a restart shows as 0. Of the drags at
  // height 690, the one 120 units to the left is too short and the one of 320 restarts.
  RunResult r = play(3,
                     "swap 5 0 5 1\nwait 3\ndump d1.json\n"
                     "drag 420 690 200 300\ndrag 100 690 420 690\ndrag 420 690 300 690\n"
                     "wait 1\ndump d2.json\ndrag 420 690 100 690\nwait 1\ndump d3.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json d1 = dump("d1.json")["level"], d2 = dump("d2.json")["level"],
                 d3 = dump("d3.json")["level"];
  ASSERT_TRUE(d1.is_object());
  EXPECT_EQ(d1["stage"], 3);
  EXPECT_EQ(d1["swapped"], 1);
  // Ending on the board, going right, or too short: the same game goes on.
  EXPECT_EQ(d2["swapped"], 1);
  EXPECT_EQ(d2["board"], d1["board"]);
  ASSERT_TRUE(d3.is_object());
  EXPECT_EQ(d3["swapped"], 0);
  EXPECT_EQ(d3["stage"], 3);
  EXPECT_EQ(d3["board"].size(), 6u);
  EXPECT_FALSE(d3["game_ended"].get<bool>());
}

TEST_F(StagedScriptTest, ComboFromAStoredStageEndsAfterItsFirstDestroyingMoveWithItsCard) {
  store_stage(4, 1);
  // Swapping the first two cells makes the bottom row "baaa". The rows above alternate b and c, so
  // nothing but these three of the 20 blocks goes.
  save(staged_save(4, 1, 4, 5, 3, {"abaa", "bcbc", "cbcb", "bcbc", "cbcb"}, 250.0f));
  RunResult r = play(4,
                     "dump d0.json\nswap 0 0 0 1\nwait 3\ndump card.json\nscreenshot card.png\n"
                     "wait 14\ndump end.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(dump("d0.json")["level"]["stage"], 1);
  nlohmann::json card = dump("card.json");
  const std::string text = labelStartingWith(card, "Time taken bonus: ");
  ASSERT_FALSE(text.empty()) << card.dump();
  const std::string tail = "\nNumber of types bonus: 12\n\nCleared: 15% blocks (3/20)";
  // Without this check the subtraction below could wrap around, and substr would throw.
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // 27 points x about 50 seconds taken x 0.15, and the card's bonuses are on the score.
  const int time_bonus = std::stoi(text.substr(std::string("Time taken bonus: ").size()));
  // 27 x 50 x 0.15 is 202.5; the upper limit of 225 leaves room for about five more seconds of
  // play.
  EXPECT_GE(time_bonus, 202);
  EXPECT_LE(time_bonus, 225);
  EXPECT_EQ(card["level"]["score"], 27 + time_bonus + 12);
  EXPECT_TRUE(over(dump("end.json")));
  // Clearing 15% does not raise the stored stage.
  EXPECT_EQ(stored_stage(4), 1);
  EXPECT_FALSE(dir.exists("data/saveGame.bin"));
}

TEST_F(StagedScriptTest, ComboHardcoreAdvancesResumesAtItsStageAfterClosingAndEndsWithIt) {
  store_stage(10, 5);  // never used: every hardcore game starts at stage 0
  save(staged_save(10, 0, 4, 5, 3, {"abaa"}));
  RunResult r = play(10, "swap 0 0 0 1\nwait 3\ndump a.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json a = dump("a.json")["level"];
  ASSERT_TRUE(a.is_object());
  EXPECT_EQ(a["stage"], 1);
  EXPECT_EQ(a["board"].size(), 6u);
  EXPECT_FALSE(a["game_ended"].get<bool>());

  const auto board = a["board"].get<std::vector<std::string>>();
  // The board of the new stage is not known beforehand, so the move is worked out from the dump.
  // It still fits in the next run only because the resumed board is the same, which is checked
  // below.
  const auto move = destroying_swap(board);
  ASSERT_TRUE(move.has_value());
  r = play(10, "dump b.json\n" + swap_line(*move) + "wait 5\ndump end.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json b = dump("b.json")["level"];
  EXPECT_EQ(b["stage"], 1);
  EXPECT_EQ(b["board"], a["board"]);
  nlohmann::json end = dump("end.json");
  EXPECT_TRUE(over(end));
  // Once the game-over screen has replaced the level there is no score left to read.
  if (end["level"].is_object()) {
    EXPECT_EQ(end["level"]["score"], 1);  // the stage reached
  }
  EXPECT_FALSE(dir.exists("data/saveGame.bin"));
}

TEST_F(StagedScriptTest, PuzzleHardcoreClimbsInPlaceResumesAfterClosingAndEndsWithTheStage) {
  save(staged_save(9, 0, 4, 5, 3, {"aab", "bba"}));
  RunResult r = play(9, "swap 0 2 1 2\nwait 3\ndump a.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json a = dump("a.json")["level"];
  EXPECT_EQ(a["stage"], 1);
  EXPECT_EQ(a["board"].size(), 6u);
  SaveGame game = saved();  // written by the advance and again on closing
  EXPECT_EQ(game.data.level_data.stage, 1);
  EXPECT_EQ(game.field.columns, 4);
  EXPECT_EQ(game.field.visible_rows, 6);

  // The resumed stage-1 game, with a board the script knows how to clear.
  save(staged_save(9, 1, 4, 6, 3, {"aab", "bba"}));
  r = play(9, "dump b.json\nswap 0 2 1 2\nwait 3\ndump c.json\nscreenshot advanced.png\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(dump("b.json")["level"]["stage"], 1);
  nlohmann::json c = dump("c.json")["level"];
  EXPECT_EQ(c["stage"], 2);
  EXPECT_EQ(c["board"].size(), 7u);
  EXPECT_EQ(c["board"][0].get<std::string>().size(), 5u);

  // The same swap clears the a's and b's, but the lone c at (0,3) stays, so the board is not
  // cleared and the game ends at stage 2.
  save(staged_save(9, 2, 5, 7, 3, {"aabc", "bba"}));
  r = play(9, "swap 0 2 1 2\nwait 5\ndump end.json\n");
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json end = dump("end.json");
  EXPECT_TRUE(over(end));
  if (end["level"].is_object()) {
    EXPECT_EQ(end["level"]["score"], 2);  // the stage reached
  }
  EXPECT_EQ(labelStartingWith(end, "Remaining"), "");  // no card in hardcore
  EXPECT_FALSE(dir.exists("data/saveGame.bin"));
}

}  // namespace
