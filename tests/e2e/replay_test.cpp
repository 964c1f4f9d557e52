// Recordings: a scripted game recorded by the real program plays back to the same end; a
// recording whose end does not come out says so and fails.
#include "replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// The two literals join at compile time, so TUMBRIX_BINARY_DIR has to expand to a quoted string.
const char* kProgram = TUMBRIX_BINARY_DIR "/app/tumbrix";

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and makes
// its own recording. Call record() before recording(), which only reads the game.json that the
// program left behind.
class ReplayTest : public ::testing::Test {
 protected:
  // The child process changes into the test folder before it starts, so bare names such as
  // game.json or script.txt in the arguments resolve there. The caller's arguments go after the
  // common ones.
  RunResult run(std::vector<std::string> args) {
    std::vector<std::string> argv = {kProgram, "--headless", "--assets", TUMBRIX_ASSETS_DIR};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, dir.path());
  }
  // From the menu into Standard, a dragged swap, a swap by keys, a trip to the background.
  RunResult record() {
    // This file has to exist before the program starts: it is the start file that the first test
    // looks for in the recording.
    dir.write("data/keyValueStore.json", "{\"tutorialCompleted\": true}");
    dir.write("script.txt",
              "wait 0.5\npress \"PLAY\"\nwait 1\npress \"Play\"\nwait 1\nswap 4 3 5 3\nwait 2\n"
              "key up\nkey space\nkey right\nwait 2\nbackground\nwait 1\nforeground\nwait 1\n");
    return run({"--data-dir", dir / "data", "--script", "script.txt", "--record", "game.json",
                "--clock-ms", "1700000000000"});
  }
  // Parsing runs with exceptions off, so a missing or broken game.json gives a discarded value,
  // for which is_object() is false, instead of a throw.
  nlohmann::json recording() {
    return nlohmann::json::parse(readText(dir / "game.json"), nullptr, false);
  }
  WorkDir dir;
};

TEST_F(ReplayTest, ARecordedGamePlaysBackToTheSameBoardScoreAndFiles) {
  RunResult r = record();
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json game = recording();
  ASSERT_TRUE(game.is_object());
  EXPECT_EQ(game["end"]["state"]["screen"], "LevelStandard");
  // One swap comes from the script's swap command, the other from its key commands.
  EXPECT_EQ(game["end"]["state"]["swapped"], 2) << "both swaps counted";
  EXPECT_GT(game["end"]["state"]["score"].get<int>(), 0);
  EXPECT_TRUE(game["start_files"].contains("keyValueStore.json"));
  EXPECT_TRUE(game["end"]["files"].contains("saveGame.bin")) << "the game in progress was saved";
  // Taken before any replay runs, so that a replay writing into the player's folder shows up in
  // the comparison below.
  const auto before = readFolder(dir / "data");

  r = run({"--replay", "game.json"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("the same board, score and files"), std::string::npos) << r.output;
  // The replay played in a folder of its own: the player's files are as the recording left them.
  EXPECT_EQ(readFolder(dir / "data"), before);

  // Into an empty folder of the player's choice, the replay leaves the recorded game there.
  r = run({"--replay", "game.json", "--data-dir", dir / "again"});
  EXPECT_EQ(r.status, 0) << r.output;
  using Prints = std::map<std::string, std::string>;
  const Prints recorded = game["end"]["files"].get<Prints>();
  // Whole maps are compared, so a missing or an extra file fails here just as a changed one does.
  EXPECT_EQ(fingerprints(readFolder(dir / "again")), recorded);
}

TEST_F(ReplayTest, AReplayThatEndsDifferentlySaysHowAndFails) {
  ASSERT_EQ(record().status, 0);
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* mentions;
  };
  const Case cases[] = {
      {"a score", [](nlohmann::json& g) { g["end"]["state"]["score"] = 1; }, "score"},
      {"a file", [](nlohmann::json& g) { g["end"]["files"]["saveGame.bin"] = "0000000000000000"; },
       "the file saveGame.bin differs"},
      // The dragged swap lands elsewhere, so the board comes out otherwise.
      {"an input",
       [](nlohmann::json& g) {
         // Only touches with y below 500 move, 60 to the right, so an x of 200 becomes 260. Lower
         // touches and inputs of other kinds keep their values.
         for (auto& input : g["inputs"]) {
           if (input["kind"] == "touch" && input["y"].get<double>() < 500) {
             input["x"] = input["x"].get<double>() + 60;
           }
         }
       },
       "board"},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, so that one case's change does not carry over into the next.
    nlohmann::json game = recording();
    c.change(game);
    dir.write("changed.json", game.dump());
    RunResult r = run({"--replay", "changed.json"});
    // Status 1 means the replay ran but ended otherwise; a recording or command line that is
    // refused gives 2, as the next test checks.
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find("the replay ended differently"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.what << "\n" << r.output;
  }
}

TEST_F(ReplayTest, RecordingsThatCannotBePlayedAreRefused) {
  ASSERT_EQ(record().status, 0);
  // Well-formed JSON, so the refusal has to come from its content and not from a parse error.
  dir.write("other.json", "{\"board\": []}");
  RunResult r = run({"--replay", "other.json"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("not a Tumbrix recording"), std::string::npos) << r.output;

  nlohmann::json game = recording();
  game["start_files"]["../outside.json"] = "e30=";
  dir.write("escape.json", game.dump());
  r = run({"--replay", "escape.json"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("outside the folder"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.json"));

  // The player's own folder is never played over.
  r = run({"--replay", "game.json", "--data-dir", dir / "data"});
  // The recording run has already filled this folder, which is what makes it unacceptable as a
  // target.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("not empty"), std::string::npos) << r.output;
  r = run({"--replay", "game.json", "--mode", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("takes its start from the recording"), std::string::npos) << r.output;
}

// Start files of any bytes go through the recording unchanged.
TEST(ReplayFile, StartFilesOfAnyBytesRoundTrip) {
  Replay replay;
  replay.clockMs = 1700000000000;
  replay.mode = 6;
  // The last value starts with a zero byte, so its length of 4 is passed explicitly; without it
  // the string would end up empty. The sizes 0 to 4 also keep the names apart, from f0.bin to
  // f4.bin.
  for (std::string bytes : {std::string(""), std::string("a"), std::string("ab"),
                            std::string("abc"), std::string("\0\xff\x10\n", 4)}) {
    replay.startFiles["f" + std::to_string(bytes.size()) + ".bin"] = bytes;
  }
  replay.inputs.push_back({3, {game_input::Kind::Touch, engine::TouchPhase::Moved, {1.5f, 2}}});
  replay.inputs.push_back({9, {game_input::Kind::Back, engine::TouchPhase::Began, {}}});
  // The end must not come before the last input: 10 frames leave room for the input at frame 9.
  replay.end.frames = 10;
  std::string error;
  auto back = replayFromJson(replayToJson(replay), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->startFiles, replay.startFiles);
  EXPECT_EQ(back->mode, 6);
  ASSERT_EQ(back->inputs.size(), 2u);
  EXPECT_EQ(back->inputs[0].input.phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(back->inputs[0].input.at.x, 1.5f);
  EXPECT_EQ(back->inputs[1].frame, 9);

  // The same recording with its end moved to frame 5, ahead of the input at frame 9, must be
  // rejected with a reason.
  nlohmann::json late = replayToJson(replay);
  late["end"]["frames"] = 5;
  EXPECT_FALSE(replayFromJson(late, error));
  EXPECT_NE(error.find("before the inputs"), std::string::npos);
}

}  // namespace
