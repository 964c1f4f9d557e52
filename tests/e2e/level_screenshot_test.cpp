// Pictures of a Standard level taken headless, the way the screenshots for players are made: at
// the start, mid-cascade with the congratulation flying in, and with the special block the combo
// left on the board, in two themes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "png_picture.h"
#include "run_program.h"

namespace {

const std::string kProgram = std::string(TUMBRIX_BINARY_DIR) + "/app/tumbrix";


// Mean difference per colour channel, 0 to 255.
double difference(const Picture& a, const Picture& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return -1;
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  }
  return sum / (a.rgba.size() / 4 * 3);
}

bool has_special(const nlohmann::json& board) {
  for (const auto& row : board) {
    for (char c : row.get<std::string>()) {
      if (c >= '1' && c <= '5') return true;
    }
  }
  return false;
}

bool shows(const nlohmann::json& dump, const std::string& text) {
  for (const auto& label : dump["labels"]) {
    if (label == text) return true;
  }
  return false;
}

TEST(LevelScreenshotTest, StartMidCascadeAndSpecialBlockInTwoThemes) {
  const struct {
    int theme;
    const char* congratulation;
  } themes[] = {{0, "GOOD"}, {2, "RAD"}};
  WorkDir dir;
  std::vector<Picture> starts;
  for (const auto& t : themes) {
    const std::string id = std::to_string(t.theme);
    // The congratulation flies in over a second; a second after the swap it is in place while
    // the cascades still fall.
    dir.write("shots.txt", "screenshot start" + id + ".png\nswap 0 2 1 2\nframes 50\n" +
                               "screenshot mid" + id + ".png\ndump mid" + id + ".json\nwait 4\n" +
                               "screenshot special" + id + ".png\ndump special" + id + ".json\n");
    RunResult r = runProgram({kProgram, "--headless", "--data-dir", dir / ("data" + id), "--assets",
                              TUMBRIX_ASSETS_DIR, "--clock-ms", "1700000000000", "--test-scene",
                              "level-showcase-" + id, "--script", "shots.txt"},
                             dir.path());
    ASSERT_EQ(r.status, 0) << r.output;

    auto mid = nlohmann::json::parse(readText(dir / ("mid" + id + ".json")), nullptr, false);
    auto after = nlohmann::json::parse(readText(dir / ("special" + id + ".json")), nullptr, false);
    ASSERT_TRUE(mid.contains("level") && after.contains("level")) << "theme " << id;
    EXPECT_TRUE(shows(mid, t.congratulation)) << "theme " << id;
    EXPECT_FALSE(mid["level"]["input_enabled"].get<bool>()) << "the move still plays out";
    EXPECT_TRUE(after["level"]["input_enabled"].get<bool>());
    EXPECT_TRUE(has_special(after["level"]["board"])) << after["level"]["board"].dump();
    // The combo paid its swaps and the header says so.
    EXPECT_TRUE(shows(after, "Swaps left: " + after["level"]["swaps_left"].dump()));

    Picture start = load_picture(dir / ("start" + id + ".png"));
    Picture middle = load_picture(dir / ("mid" + id + ".png"));
    Picture special = load_picture(dir / ("special" + id + ".png"));
    ASSERT_EQ(start.width, 432);
    ASSERT_EQ(start.height, 768);
    EXPECT_GT(difference(start, middle), 1.0) << "theme " << id;
    EXPECT_GT(difference(middle, special), 1.0) << "theme " << id;
    starts.push_back(std::move(start));
  }
  // Another theme restyles the whole screen, not a few pixels.
  EXPECT_GT(difference(starts[0], starts[1]), 10.0);
}

}  // namespace
