// The real window under a virtual X server: a mouse drag sent by xdotool must arrive as a touch.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

// The leak settings of a sanitizer run in a real window: the suppressions for what outside
// libraries keep, and the GL driver kept loaded so its allocations stay reachable.
std::string windowed_env() {
  std::string env = std::string("LSAN_OPTIONS=suppressions='") + TUMBRIX_LSAN_WINDOWED + "' ";
  if (*TUMBRIX_GL_DRIVER) env += std::string("LD_PRELOAD='") + TUMBRIX_GL_DRIVER + "' ";
  return env;
}

bool onPath(const char* tool) {
  std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(Window, XdotoolDragAndEscapeReachTheScreen) {
  if (!onPath("xvfb-run") || !onPath("xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed, so the real window cannot be tested "
                    "here (install the xvfb and xdotool packages)";
  }
  WorkDir dir;
  // Paced at 60 frames a second, 720 frames leave twelve seconds for the drag, plenty on a busy
  // machine.
  dir.write("script.txt", "frames 720\ndump window.json\n");
  const std::string program = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";
  dir.write("drive.sh",
            // What the X, GL and D-Bus libraries keep is not reported as the program's leak.
            windowed_env() + "SDL_VIDEODRIVER=x11 \"$1\" --data-dir data --assets "
            "\"$2\" --test-scene touch "
            "--script script.txt --screenshot window.png &\n"
            "pid=$!\n"
            // Only a mapped window takes pointer events: a window that exists but is not
            // shown yet would swallow the drag and still get the key press later.
            "for i in $(seq 200); do\n"
            "  wid=$(xdotool search --onlyvisible --name '^Tumbrix$' 2>/dev/null | head -n 1)\n"
            "  [ -n \"$wid\" ] && break\n"
            "  sleep 0.05\n"
            "done\n"
            "[ -n \"$wid\" ] || { echo 'no Tumbrix window appeared'; kill $pid; exit 3; }\n"
            // On a loaded machine the window is shown well before it is first exposed and
            // takes pointer events; a press before that never reaches the game.
            "sleep 1.5\n"
            // Without a window manager the keyboard focus follows the pointer, and a window
            // without focus counts as being in the background: bring the pointer in first.
            "xdotool mousemove --window \"$wid\" 216 384 sleep 0.5 "
            "mousemove --window \"$wid\" 50 700 mousedown 1 sleep 0.1 "
            "mousemove --window \"$wid\" 100 600 sleep 0.1 "
            "mousemove --window \"$wid\" 150 500 sleep 0.1 mouseup 1 sleep 0.1 key Escape\n"
            "wait $pid\n");
  RunResult r = runProgram({"/usr/bin/env", "xvfb-run", "-a", "-s", "-screen 0 800x900x24", "sh",
                            "drive.sh", program, TUMBRIX_ASSETS_DIR},
                           dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  auto dump = nlohmann::json::parse(readText(dir / "window.json"), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << r.output;
  EXPECT_EQ(dump["screen"], "TouchTestScreen");
  // The window is 432 x 768 pixels: (50, 700) from the top is (50, 68) in the game.
  EXPECT_EQ(labelStartingWith(dump, "touch"), "touch 50,68 -> 150,268") << dump.dump();
  EXPECT_EQ(labelStartingWith(dump, "back"), "back 1") << "Escape is the back key";
  EXPECT_FALSE(readText(dir / "window.png").empty());
}

// A game in the real window, closed mid-game the way the desktop closes programs (the quit
// request SDL turns a termination signal into), comes back exactly where it was.
TEST(Window, GameClosedMidGameResumesOnTheNextStart) {
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  WorkDir dir;
  const std::string program = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";
  dir.write("script.txt", "swap 0 0 0 1\nwait 3\ndump before.json\nframes 100000\n");
  dir.write("drive.sh",
            windowed_env() + "SDL_VIDEODRIVER=x11 \"$1\" --data-dir data --assets "
            "\"$2\" --clock-ms 1700000000000 --mode 1 --script script.txt &\n"
            "pid=$!\n"
            "for i in $(seq 400); do [ -s before.json ] && break; sleep 0.05; done\n"
            "[ -s before.json ] || { echo 'the game never dumped'; kill $pid; exit 3; }\n"
            "sleep 0.3\n"
            "kill -TERM $pid\n"
            "wait $pid\n");
  RunResult r = runProgram({"/usr/bin/env", "xvfb-run", "-a", "-s", "-screen 0 800x900x24", "sh",
                            "drive.sh", program, TUMBRIX_ASSETS_DIR},
                           dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  dir.write("again.txt", "dump after.json\n");
  r = runProgram({program, "--headless", "--data-dir", dir / "data", "--assets", TUMBRIX_ASSETS_DIR,
                  "--mode", "1", "--script", "again.txt"},
                 dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  auto before = nlohmann::json::parse(readText(dir / "before.json"), nullptr, false);
  auto after = nlohmann::json::parse(readText(dir / "after.json"), nullptr, false);
  ASSERT_TRUE(before.contains("level") && after.contains("level")) << r.output;
  EXPECT_EQ(before["level"]["swapped"], 1);
  for (const char* key : {"board", "score", "swaps_left", "swapped", "number_of_types"}) {
    EXPECT_EQ(after["level"][key], before["level"][key]) << key;
  }
}

// The first pixel of a screenshot's row, as 0xRRGGBB.
unsigned pixelAt(const std::string& png, int x, int y) {
  SDL_Surface* shot = IMG_Load(png.c_str());
  if (!shot) return 0xFFFFFFFFu;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  if (!rgba) return 0xFFFFFFFFu;
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  const unsigned rgb = (p[0] << 16) | (p[1] << 8) | p[2];
  SDL_FreeSurface(rgba);
  return rgb;
}

std::pair<int, int> pictureSize(const std::string& png) {
  SDL_Surface* shot = IMG_Load(png.c_str());
  if (!shot) return {0, 0};
  std::pair<int, int> size{shot->w, shot->h};
  SDL_FreeSurface(shot);
  return size;
}

// A wide window letterboxes the 9:16 picture in the theme's background colour, touches map
// through the box, the window's size is kept for the next start, and F11 goes fullscreen and back.
TEST(Window, AWideWindowLetterboxesAndRemembersItsSize) {
  if (!onPath("xvfb-run") || !onPath("xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed (packages xvfb and xdotool)";
  }
  WorkDir dir;
  dir.write("script.txt", "frames 720\ndump window.json\n");
  const std::string program = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";
  dir.write("drive.sh",
            windowed_env() + "SDL_VIDEODRIVER=x11 \"$1\" --data-dir data --assets "
            "\"$2\" --test-scene touch --window 864x768 "
            "--script script.txt --screenshot wide.png &\n"
            "pid=$!\n"
            "for i in $(seq 200); do\n"
            "  wid=$(xdotool search --onlyvisible --name '^Tumbrix$' 2>/dev/null | head -n 1)\n"
            "  [ -n \"$wid\" ] && break\n"
            "  sleep 0.05\n"
            "done\n"
            "[ -n \"$wid\" ] || { echo 'no Tumbrix window appeared'; kill $pid; exit 3; }\n"
            "sleep 1.5\n"
            // The picture's left edge is 216 pixels in: (266, 700) is (50, 68) in the game.
            "xdotool mousemove --window \"$wid\" 432 384 sleep 0.5 "
            "mousemove --window \"$wid\" 266 700 mousedown 1 sleep 0.1 "
            "mousemove --window \"$wid\" 316 600 sleep 0.1 "
            "mousemove --window \"$wid\" 366 500 sleep 0.1 mouseup 1 sleep 0.1\n"
            "wait $pid\n"
            // The next start opens at the size the window had; F11 then fills the screen.
            "printf 'frames 600\\n' > again.txt\n" +
            windowed_env() + "SDL_VIDEODRIVER=x11 \"$1\" --data-dir data --assets "
            "\"$2\" --test-scene touch --script again.txt --screenshot full.png &\n"
            "pid=$!\n"
            "for i in $(seq 200); do\n"
            "  wid=$(xdotool search --onlyvisible --name '^Tumbrix$' 2>/dev/null | head -n 1)\n"
            "  [ -n \"$wid\" ] && break\n"
            "  sleep 0.05\n"
            "done\n"
            "[ -n \"$wid\" ] || { echo 'no Tumbrix window appeared'; kill $pid; exit 3; }\n"
            "sleep 1.5\n"
            "xdotool getwindowgeometry \"$wid\" | grep Geometry > geometry.txt\n"
            "xdotool mousemove --window \"$wid\" 432 384 sleep 0.3 key F11\n"
            "wait $pid\n");
  RunResult r = runProgram({"/usr/bin/env", "xvfb-run", "-a", "-s", "-screen 0 1000x900x24", "sh",
                            "drive.sh", program, TUMBRIX_ASSETS_DIR},
                           dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  auto dump = nlohmann::json::parse(readText(dir / "window.json"), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << r.output;
  EXPECT_EQ(labelStartingWith(dump, "touch"), "touch 50,68 -> 150,268") << dump.dump();

  // The whole window: bars in the default theme's background colour, the picture between them.
  EXPECT_EQ(pictureSize(dir / "wide.png"), std::make_pair(864, 768));
  EXPECT_EQ(pixelAt(dir / "wide.png", 10, 384), 0xACD7FBu);
  EXPECT_EQ(pixelAt(dir / "wide.png", 853, 384), 0xACD7FBu);
  EXPECT_NE(pixelAt(dir / "wide.png", 432, 384), 0xACD7FBu);

  EXPECT_NE(readText(dir / "geometry.txt").find("864x768"), std::string::npos)
      << readText(dir / "geometry.txt");
  // Fullscreen fills the screen; the kept size is still the window's own.
  EXPECT_EQ(pictureSize(dir / "full.png"), std::make_pair(1000, 900));
  EXPECT_EQ(readText(dir / "data/window-size.txt"), "864x768\n");
}

// Asked for software drawing, the window is shown without any GL library in the process: SDL
// would otherwise show the software picture through a GL texture and load a whole GL driver
// (on a machine without graphics hardware a software rasteriser of tens of megabytes).
TEST(Window, SoftwareDrawingLoadsNoGlDriver) {
  if (!onPath("xvfb-run") || !onPath("xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed (packages xvfb and xdotool)";
  }
  WorkDir dir;
  dir.write("script.txt", "frames 240\n");
  const std::string program = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";
  dir.write("drive.sh",
            // No GL driver preloaded here, not even for a sanitizer run: its absence is the point.
            std::string("LSAN_OPTIONS=suppressions='") + TUMBRIX_LSAN_WINDOWED +
                "' SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \"$1\" --data-dir data "
                "--assets \"$2\" --test-scene touch --script script.txt --screenshot shown.png &\n"
                "pid=$!\n"
                "for i in $(seq 200); do\n"
                "  xdotool search --onlyvisible --name '^Tumbrix$' >/dev/null 2>&1 && break\n"
                "  sleep 0.05\n"
                "done\n"
                // Frames have been drawn and presented by then.
                "sleep 1\n"
                "cat /proc/$pid/maps > maps.txt\n"
                "wait $pid\n");
  RunResult r = runProgram({"/usr/bin/env", "xvfb-run", "-a", "-s", "-screen 0 800x900x24", "sh",
                            "drive.sh", program, TUMBRIX_ASSETS_DIR},
                           dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string maps = readText(dir / "maps.txt");
  ASSERT_NE(maps.find("libSDL2"), std::string::npos) << "the map of the running program\n" << maps;
  for (const char* library : {"libGL", "libEGL", "_dri.so", "libLLVM", "libgallium"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded";
  }
  EXPECT_FALSE(readText(dir / "shown.png").empty());
}

}  // namespace
