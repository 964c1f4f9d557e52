// Pictures of the tutorial taken headless in two themes: a text step, a swap step and a tap
// step. The lit cells must show lit, and a cell step's text must sit over the header.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "png_picture.h"
#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";


// A square of the picture, in pixels from its top-left corner.
struct Area {
  int x, y, side;
};

// Mean difference per colour channel over the area, 0 to 255.
double difference(const Picture& a, const Picture& b, const Area& area) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return -1;
  double sum = 0;
  int count = 0;
  for (int y = area.y; y < area.y + area.side; ++y) {
    for (int x = area.x; x < area.x + area.side; ++x) {
      const std::size_t i = 4 * (static_cast<std::size_t>(y) * a.width + x);
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      count += 3;
    }
  }
  return sum / count;
}

// The middle of a cell of the 6 x 9 board as the 432 x 768 window shows it, away from the
// edges, so a theme's few pixels of other margins do not matter.
Area cell(int row, int column) {
  const float side = 358.0f / 6.0f;
  const int x = static_cast<int>(37 + (column + 0.5f) * side);
  const int y = static_cast<int>(750 - (row + 0.5f) * side);
  return {x - 12, y - 12, 24};
}

TEST(TutorialScreenshotTest, TextSwapAndTapStepsLightOnlyTheirCellsInTwoThemes) {
  WorkDir dir;
  std::vector<Picture> welcomes;
  for (int theme : {0, 2}) {
    const std::string id = std::to_string(theme);
    dir.write("shots.txt", "frames 2\nscreenshot text" + id + ".png\npress \"Continue\"\n" +
                               "wait 0.5\nscreenshot swap" + id + ".png\nswap 0 4 0 3\nwait 3\n" +
                               "swap 0 3 1 3\nwait 3\nscreenshot tap" + id + ".png\n");
    RunResult r = runProgram(
        {kProgram, "--headless", "--data-dir", dir / ("data" + id), "--assets", TUMBRIX_ASSETS_DIR,
         "--clock-ms", "1700000000000", "--test-scene", "tutorial-" + id, "--script", "shots.txt"},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.output;
    Picture text = load_picture(dir / ("text" + id + ".png"));
    Picture swap = load_picture(dir / ("swap" + id + ".png"));
    Picture tap = load_picture(dir / ("tap" + id + ".png"));
    ASSERT_EQ(text.width, 432);
    ASSERT_EQ(text.height, 768);
    // The swap step lights (0,3) and (0,4); a cell lit in neither picture looks the same.
    EXPECT_GT(difference(text, swap, cell(0, 3)), 8.0) << "theme " << id;
    EXPECT_GT(difference(text, swap, cell(0, 4)), 8.0) << "theme " << id;
    EXPECT_LT(difference(text, swap, cell(0, 0)), 2.0) << "theme " << id;
    // The tap step lights the row clear at the top right and dims the swap's cells again.
    EXPECT_GT(difference(swap, tap, cell(8, 5)), 8.0) << "theme " << id;
    EXPECT_GT(difference(swap, tap, cell(0, 4)), 8.0) << "theme " << id;
    // The swap step's text covers the header: the score line is gone from under it.
    EXPECT_GT(difference(text, swap, Area{150, 95, 40}), 10.0) << "theme " << id;
    welcomes.push_back(std::move(text));
  }
  EXPECT_GT(difference(welcomes[0], welcomes[1], Area{0, 0, 432}), 10.0);
}

}  // namespace
