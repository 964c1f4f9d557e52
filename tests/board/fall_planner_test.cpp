#include "board/fall_planner.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr uint8_t A = FallPlanner::ACTIVE | FallPlanner::FILLED;  // a block in play
constexpr uint8_t E = FallPlanner::ACTIVE;                        // an empty cell that falls
constexpr uint8_t I = 0;                                          // a removed block
constexpr uint8_t X = FallPlanner::FILLED;                        // a line block not yet faded

// The fall rule exactly as the board states it: passes from the bottom, one-cell exchanges.
struct LiteralFall {
  std::vector<int> cells, down, up;
  std::vector<bool> shown;
  LiteralFall(const std::vector<uint8_t>& states, int visible) {
    const int n = static_cast<int>(states.size());
    for (int i = 0; i < n; ++i) cells.push_back(i);
    down.assign(n, 0);
    up.assign(n, 0);
    shown.assign(n, false);
    for (bool exchanged = true; exchanged;) {
      exchanged = false;
      for (int r = 1; r < n; ++r) {
        const int u = cells[r], l = cells[r - 1];
        if (FallPlanner::should_fall(states[u], states[l])) {
          if (r <= visible) shown[u] = true;
          ++down[u];
          ++up[l];
          std::swap(cells[r], cells[r - 1]);
          exchanged = true;
        }
      }
    }
  }
};

FallPlanner plan(const std::vector<uint8_t>& states, int visible) {
  FallPlanner planner;
  planner.start_column(static_cast<int>(states.size()), visible);
  for (size_t r = 0; r < states.size(); ++r) planner.set_state(static_cast<int>(r), states[r]);
  EXPECT_TRUE(planner.plan());
  return planner;
}

TEST(FallPlannerTest, MatchesTheOneCellPassesOnRandomColumns) {
  std::mt19937 random(1234);
  // Columns without a pair that could never settle: blocks, removed blocks and empty cells, or
  // blocks, removed blocks and unfaded line blocks.
  const std::vector<std::vector<uint8_t>> palettes = {{A, I}, {A, I, E}, {A, I, X}};
  for (const auto& palette : palettes) {
    for (int trial = 0; trial < 300; ++trial) {
      const int visible = 1 + static_cast<int>(random() % 12);
      std::vector<uint8_t> states(2 * visible);
      for (auto& s : states) s = palette[random() % palette.size()];
      const LiteralFall expected(states, visible);
      const FallPlanner planner = plan(states, visible);
      for (int r = 0; r < 2 * visible; ++r) {
        ASSERT_EQ(planner.origin(r), expected.cells[r]) << "trial " << trial << " row " << r;
        ASSERT_EQ(planner.dropped(r), expected.down[r]);
        ASSERT_EQ(planner.risen(r), expected.up[r]);
        ASSERT_EQ(planner.shown(r), expected.shown[r]);
      }
    }
  }
}

TEST(FallPlannerTest, ThreeRemovedAtTheBottomLetEverythingDropThree) {
  // Visible rows 0..3, reservoir 4..7.
  const FallPlanner planner = plan({I, I, I, A, A, A, A, A}, 4);
  for (int old_row = 3; old_row < 8; ++old_row) {
    EXPECT_EQ(planner.dropped(old_row), 3);
    EXPECT_EQ(planner.risen(old_row), 0);
  }
  for (int old_row = 0; old_row < 3; ++old_row) EXPECT_EQ(planner.risen(old_row), 5);
  // Old rows 4, 5 and 6 come into view; row 7 stays in the reservoir.
  EXPECT_TRUE(planner.shown(4) && planner.shown(5) && planner.shown(6));
  EXPECT_FALSE(planner.shown(7));
  EXPECT_EQ(planner.origin(0), 3);
  EXPECT_EQ(planner.origin(7), 2);
}

TEST(FallPlannerTest, SettledColumnDoesNotMove) {
  const FallPlanner planner = plan({A, A, E, E, I, I}, 3);
  EXPECT_FALSE(planner.moved());
}

TEST(FallPlannerTest, NeverSettlingColumnStopsAfterBoundedPasses) {
  FallPlanner planner;
  const std::vector<uint8_t> states = {X, E, A, A};
  planner.start_column(4, 2);
  for (int r = 0; r < 4; ++r) planner.set_state(r, states[r]);
  EXPECT_FALSE(planner.plan());
  // Still a permutation of the column.
  std::vector<int> seen(4, 0);
  for (int r = 0; r < 4; ++r) ++seen[planner.origin(r)];
  EXPECT_EQ(seen, std::vector<int>(4, 1));
}

}  // namespace
