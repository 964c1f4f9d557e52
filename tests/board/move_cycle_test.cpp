// Whole moves played on a headless director the way the level chains them: swap, then check,
// fade, fall and refill until a check finds nothing; special blocks fired when they appear.
#include <cmath>
#include <random>

#include "board_fixture.h"

namespace {

class MoveCycleTest : public BoardFixture {
 protected:
  // One check step after another until the board settles; the first refill may bring a special.
  void settle() {
    bool first_refill = true;
    for (int steps = 0; steps < 200; ++steps) {
      const int lines = field->check();
      const int consumed = lines == 0 ? field->check_for_special_removals() : 0;
      if (lines == 0 && consumed == 0) return;
      const int removed = field->remove_blocks(0.3f);
      ++steps_played;
      wait(0.3f);
      field->move_blocks(0.2f);
      wait(0.2f);
      field->create_blocks(number_of_types);
      if (first_refill && consumed == 0) {
        field->activate_special(removed > 13 ? '4' : removed > 7 ? '3' : removed > 4 ? '1' : 0);
      }
      first_refill = false;
      step(1);
    }
    FAIL() << "the board never settled";
  }

  void tap(int row, int column) {
    field->process_touch_begin(cell_centre(row, column));
    field->process_touch_end(cell_centre(row, column));
  }

  // Fires the first special block found, as a player would.
  bool fire_a_special() {
    for (int r = 0; r < field->rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        if (!field->items[r][c]->is_special()) continue;
        tap(r, c);
        float seconds = field->apply_special();
        if (field->items[r][c]->type == '3') {
          // Pick the colour of a plain neighbour.
          const int other = c + 1 < field->columns ? c + 1 : c - 1;
          if (other < 0 || field->items[r][other]->is_special()) return false;
          tap(r, other);
          seconds = field->apply_special();
        }
        if (seconds <= 0.0f) return false;
        wait(seconds);
        return true;
      }
    }
    return false;
  }

  int steps_played = 0;

  // Every block on its cell at its full size, the visible rows shown, the reservoir hidden.
  void expect_settled_board() {
    ASSERT_EQ(field->getChildrenCount(),
              static_cast<size_t>(field->total_rows * field->columns + 1));
    EXPECT_EQ(field->check(), 0);
    for (int r = 0; r < field->total_rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        Block* block = field->items[r][c];
        ASSERT_TRUE(block->is_active()) << r << ", " << c;
        ASSERT_NE(block->type, 0) << r << ", " << c;
        ASSERT_NEAR(block->getPositionX(), (c + 0.5f) * 100.0f, 1e-3f) << r << ", " << c;
        ASSERT_NEAR(block->getPositionY(), (r + 0.5f) * 100.0f, 1e-3f) << r << ", " << c;
        ASSERT_FLOAT_EQ(block->getScale(), 5.0f) << r << ", " << c;
        ASSERT_FLOAT_EQ(std::fmod(block->getRotation(), 360.0f), 0.0f) << r << ", " << c;
        ASSERT_EQ(block->getOpacity(), r < field->rows ? 255 : 0) << r << ", " << c;
        ASSERT_EQ(block->getNumberOfRunningActions(), 0u) << r << ", " << c;
      }
    }
  }
};

TEST_F(MoveCycleTest, ManyMovesLeaveEveryBlockWhereItBelongs) {
  make_empty(6, 9);
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  ASSERT_TRUE(field->generate_blocks(number_of_types));
  field->reset_opacity();
  std::mt19937 random(7);
  int swaps = 0;
  int specials = 0;
  for (int move = 0; move < 60; ++move) {
    if (fire_a_special()) {
      ++specials;
    } else {
      const int row = static_cast<int>(random() % 9);
      const int column = static_cast<int>(random() % 5);
      field->process_touch_begin(cell_centre(row, column));
      field->process_touch_end(cell_centre(row, column + 1));
      if (!field->swap()) continue;
      ++swaps;
      wait(0.2f);
    }
    settle();
    expect_settled_board();
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(swaps, 20);
  EXPECT_GT(specials, 0);
  EXPECT_GT(steps_played, 20);
}

}  // namespace
