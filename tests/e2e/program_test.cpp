// The real program, driven the way the end-to-end scripts drive it.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/file.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";

// GoogleTest builds a new fixture for each test, so tests share no files. Runs within one test do
// share the data folder, and several tests rely on that to see what an earlier run left behind.
class ProgramTest : public ::testing::Test {
 protected:
  // Headless, with a data folder of its own and the source tree's assets.
  RunResult run(std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    // These options are already on every command line made here. The parser refuses a repeated
    // option, so a test that needs another data folder or asset folder has to call runProgram
    // itself. Relative names such as "x.png" end up in the work folder, where the tests read them
    // back.
    std::vector<std::string> argv = {kProgram,     "--headless", "--data-dir",
                                     dir / "data", "--assets",   TUMBRIX_ASSETS_DIR};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, dir.path(), fileSizeLimit);
  }
  RunResult runScript(const std::string& script, std::vector<std::string> more = {}) {
    // Each call overwrites the previous script but leaves the data folder as it is. The touch
    // scene replaces the normal first screen and shows its counters as labels, which the dumps
    // then expose.
    dir.write("script.txt", script);
    std::vector<std::string> args = {"--test-scene", "touch", "--script", "script.txt"};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }
  nlohmann::json dump(const std::string& name) {
    // The last argument makes unparsable text give a discarded value instead of a parse exception
    // here.
    return nlohmann::json::parse(readText(dir / name), nullptr, false);
  }
  WorkDir dir;
};

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const std::string& bytes) {
  // The signature takes 8 bytes, the first chunk's length and type 8 more, so the width starts at
  // byte 16 and the height at byte 20; 24 bytes are the least that hold both. Anything else gives
  // 0 by 0, which no expected size equals.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // PNG stores numbers with the highest byte first. The casts keep bytes from 0x80 up from turning
  // negative where char is signed: 432 is stored as 00 00 01 B0, and B0 must add 176 to 256.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) |
           (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) |
           static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

TEST_F(ProgramTest, HeadlessFramesWriteAScreenshotOfTheFirstScreen) {
  RunResult r = run({"--frames", "60", "--screenshot", "x.png"});
  ASSERT_EQ(r.status, 0) << r.output;
  std::string png = readText(dir / "x.png");
  EXPECT_EQ(pngSize(png), std::make_pair(432, 768));
  // The loading picture covers the screen's colour (31, 31, 31): its sky is light blue.
  SDL_Surface* shot = IMG_Load((dir / "x.png").c_str());
  ASSERT_TRUE(shot) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_TRUE(rgba);
  // The pixel in row 10, column 216, the middle of a 432 wide picture. Rows are stepped by pitch
  // because a surface may pad them. RGBA32 fixes the byte order on every platform, so top[0] is
  // red and top[2] is blue.
  const auto* top = static_cast<const std::uint8_t*>(rgba->pixels) + 10 * rgba->pitch + 216 * 4;
  EXPECT_GT(top[2], 200) << "blue of the picture's sky";
  EXPECT_GT(top[2], top[0]);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  // The frame step stays fixed at another window size; the picture follows the window.
  r = run({"--window", "216x384", "--frames", "1", "--screenshot", "small.png"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(pngSize(readText(dir / "small.png")), std::make_pair(216, 384));
}

// A screenshot that cannot be written whole (a full disk, a device that takes no data) is no
// picture: the run exits 1 and says so, and a picture already there stays as it was.
TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenExits1AndLeavesNoTornPicture) {
  ASSERT_EQ(run({"--frames", "1", "--screenshot", "shot.png"}).status, 0);
  const std::string before = readText(dir / "shot.png");
  // The picture has to be larger than the 8192 bytes the next run is limited to; a smaller one
  // might be written whole and the failure would never occur.
  ASSERT_GT(before.size(), 8192u);
  RunResult r = run({"--frames", "2", "--screenshot", "shot.png"}, 8192);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write the screenshot 'shot.png'"), std::string::npos) << r.output;
  EXPECT_TRUE(readText(dir / "shot.png") == before) << "the picture already there changed";
  // No hidden file whose name begins with ".shot.png" may stay behind either, so a failed write
  // has to clear away its partial output.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().rfind(".shot.png", 0), std::string::npos)
        << entry.path();
  }
  // On Linux this device accepts being opened but fails each write as if the disk were full, which
  // tests the error path without filling a real disk.
  r = run({"--frames", "1", "--screenshot", "/dev/full"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write the screenshot '/dev/full'"), std::string::npos)
      << r.output;
  // The path must still be the device: a save that renamed a finished file over its target could
  // have replaced it with a regular one.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  // The same failure inside a script counts as a script line that could not be carried out, so the
  // status is 2 and the message carries the line number, while the command-line option gives 1.
  r = runScript("screenshot /dev/full\n");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("line 1: cannot write the screenshot '/dev/full'"), std::string::npos)
      << r.output;
}

// While another game holds the data folder's lock, a second start says so and exits 2, leaving
// the other game's files (and its writes in flight) alone; once it has gone, the game starts and
// clears what an interrupted save left.
TEST_F(ProgramTest, ASecondGameOnTheSameDataFolderExits2AndTouchesNothing) {
  // Creates the data folder and the key-value store, so that the refused start has existing files
  // to leave alone.
  ASSERT_EQ(run({"--frames", "1"}).status, 0);
  const std::string lock = dir / "data/tumbrix.lock";
  const int held = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(held, 0);
  // LOCK_NB makes a lock that is still held fail at once; without it the test would hang here. The
  // descriptor stays open during the next run because closing it would release the lock.
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0) << "the first run still holds its lock";
  // The name has to follow the pattern the program uses for unfinished saves, as the last check
  // expects the next successful start to delete it.
  dir.write("data/.storeData.json.tmp-Ab12Cd", "in flight");
  const std::string store = readText(dir / "data/keyValueStore.json");
  RunResult r = run({"--frames", "1"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("the game is already running on the data folder"), std::string::npos)
      << r.output;
  EXPECT_TRUE(dir.exists("data/.storeData.json.tmp-Ab12Cd"));
  EXPECT_EQ(readText(dir / "data/keyValueStore.json"), store);
  ::close(held);
  r = run({"--frames", "1"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(dir.exists("data/.storeData.json.tmp-Ab12Cd"));
}

TEST_F(ProgramTest, ScriptDragsPressesWaitsAndDumps) {
  RunResult r = runScript(
      "# touch test screen\n"
      "drag 10 20 100 200\n"
      "dump drag.json\n"
      "press \"Play\"\n"
      "wait 0.5\n"
      "dump \"after press.json\"\n");
  ASSERT_EQ(r.status, 0) << r.output;

  nlohmann::json first = dump("drag.json");
  EXPECT_EQ(first["screen"], "TouchTestScreen");
  EXPECT_EQ(first["coins"], 0);
  EXPECT_EQ(labelStartingWith(first, "touch"), "touch 10,20 -> 100,200");
  // Hidden labels are left out; the front-most label comes first. The frames: the first one,
  // drag 10, press 2, and 30 for half a second.
  nlohmann::json labels = dump("after press.json")["labels"];
  // The third label is compared with itself, so its text is left open, while the other five, their
  // order and the total of six are fixed.
  EXPECT_EQ(labels, nlohmann::json::array({"keys 0", "launches 1", labels[2], "frames 43",
                                           "pressed Play 1", "Play"}));
}

TEST_F(ProgramTest, WindowPixelsAreScaledToTheGamesUnitsAndBackReachesTheScreen) {
  // The window is twice the game's 432 by 768 units in both directions, so pixel 864,1536 becomes
  // 432,768. A touch starts and ends at the same point, hence the equal halves of the label. Two
  // back commands must arrive as two events.
  RunResult r = runScript("touch 864 1536\nback\nback\ndump d.json\n", {"--window", "864x1536"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(labelStartingWith(dump("d.json"), "touch"), "touch 432,768 -> 432,768");
  EXPECT_EQ(labelStartingWith(dump("d.json"), "back"), "back 2");
}

TEST_F(ProgramTest, BackgroundStopsTheFrameLoopAndTheMusicUntilForeground) {
  // The 30 frames asked for in the background advance the clock but do not reach the screen's
  // counter. The first dump is therefore taken after 1 + 10 frames, and the second after 5 more.
  RunResult r = runScript(
      "frames 10\n"
      "background\n"
      "frames 30\n"
      "dump bg.json\n"
      "foreground\n"
      "frames 5\n"
      "dump fg.json\n",
      {"--clock-ms", "1000"});
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json bg = dump("bg.json");
  EXPECT_FALSE(bg["animating"]);
  EXPECT_FALSE(bg["music_playing"]);
  EXPECT_EQ(labelStartingWith(bg, "frames"), "frames 11");  // the script starts after frame 1
  nlohmann::json fg = dump("fg.json");
  EXPECT_TRUE(fg["animating"]);
  EXPECT_TRUE(fg["music_playing"]);
  // Those 46 frames are 1 + 10 + 30 + 5. They last 766.67 ms, of which whole milliseconds are
  // shown, so a clock pinned at 1000 reads 1766.
  EXPECT_EQ(labelStartingWith(fg, "frames"), "frames 16");
  // The pinned clock went on while the game stood still: 46 frames of 1/60 s.
  EXPECT_EQ(labelStartingWith(fg, "clock"), "clock 1766");
}

TEST_F(ProgramTest, TheKeyValueStoreIsWrittenToTheDataFolderOnExit) {
  ASSERT_EQ(runScript("dump a.json\n").status, 0);
  EXPECT_EQ(labelStartingWith(dump("a.json"), "launches"), "launches 1");
  // The second process can reach 2 only by reading the count that the first one saved, so this
  // covers loading as well as writing.
  ASSERT_EQ(runScript("dump b.json\n").status, 0);
  EXPECT_EQ(labelStartingWith(dump("b.json"), "launches"), "launches 2");
  auto store = nlohmann::json::parse(readText(dir / "data/keyValueStore.json"));
  EXPECT_EQ(store["testLaunches"], 2);
}

TEST_F(ProgramTest, ALineThatCannotBeCarriedOutStopsTheRunWithStatus2) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\njump 3 4\ndump never.json\n", "line 2: unknown command 'jump'"},
      {"frames 1\n\ndump x.json\npress \"Secret\"\ndump never.json\n",
       "line 4: press found no visible button or label showing \"Secret\""},
      {"swap 0 0 0 1\n", "line 1: swap needs a running level"},
      {"tap 1 1\n", "line 1: tap needs a running level"},
      {"dump missing-folder/d.json\n", "line 1: cannot write the dump"},
      {"wait forever\n", "line 1: 'forever' is not a number"},
  };
  for (const auto& c : cases) {
    RunResult r = runScript(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // The first two scripts would write this dump after their failing line, so its absence shows
    // that the run stopped there instead of skipping the line.
    EXPECT_FALSE(std::filesystem::exists(dir / "never.json")) << c.script;
  }
}

TEST_F(ProgramTest, BadCommandLinesPrintTheUsageAndExit2) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  WorkDir other;
  // A regular file stands where a parent folder would be needed, so "file/sub" cannot be created,
  // whatever rights the user running the test has.
  other.write("file", "x");
  // The later cases include a valid frame count, so that the option under test is the only thing
  // wrong and the missing end of a headless run is not what gets reported.
  const Case cases[] = {
      {{"--frames", "many"}, "--frames needs a frame count"},
      {{"--frames", "1", "--unknown"}, "unknown option '--unknown'"},
      {{"--frames", "1", "--window", "432by768"}, "--window needs WIDTHxHEIGHT"},
      {{"--frames", "1", "--clock-ms", "-5"}, "--clock-ms needs"},
      {{"--frames", "1", "--mode"}, "--mode needs a value"},
  };
  for (const auto& c : cases) {
    RunResult r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: tumbrix"), std::string::npos) << r.output;
  }
  RunResult r = runProgram(
      {kProgram, "--headless", "--frames", "1", "--data-dir", other / "file/sub"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("cannot create the data folder"), std::string::npos) << r.output;

  // A headless run has no window to close, so it must be told when to end, by a frame count or a
  // script.
  r = run({});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--headless needs --frames or --script"), std::string::npos);
  r = run({"--frames", "1", "--test-scene", "nope"});
  EXPECT_EQ(r.status, 2);
  // The data folder is usable here, which leaves the missing asset folder as the reason for the
  // refusal.
  r = runProgram({kProgram, "--headless", "--frames", "1", "--data-dir", dir / "data", "--assets",
                  dir / "no-such-assets"},
                 dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("asset folder"), std::string::npos) << r.output;
  r = run({"--script", "missing.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("cannot read the script 'missing.txt'"), std::string::npos);
}

}  // namespace
