/*
 * Checks that the board finds runs of equal blocks along rows, columns and both diagonals, and
 * what becomes of those blocks. Hand-drawn boards, written top row first while items counts rows
 * from the bottom, fix the expected results; random boards compare check() with a slow
 * cell-by-cell walk. check() counts the lines, records a type for each and takes their blocks out
 * of play, then remove_blocks() empties and fades them. A board with lines is therefore changed by
 * checking it, and must be rebuilt or reactivated before the same lines can be found again.
 */
#include <random>

#include "board_fixture.h"

namespace {

class LineDetectionTest : public BoardFixture {};

struct LineCase {
  const char* name;
  std::vector<std::string> board;  // top row first
  // Switches both diagonal directions together; rows and columns are checked in every case.
  bool diagonals;
  int lines;
  std::vector<std::string> marks;  // '*' for the blocks taken out of play
  // One entry per line, not per block, so the two lines of an L give two equal entries.
  std::vector<int> line_types;
};

TEST_F(LineDetectionTest, FindsLinesAsTheRulesCountThem) {
  // A run counts once however long it is: four equal blocks are one line, not two overlapping
  // threes. Lines in different directions may share a block, which must still match in the second
  // direction: the L has 3 + 3 - 1 = 5 marked blocks but two lines.
  const LineCase cases[] = {
      {"four in a row are one line",
       {"abcab", "bcabc", "aaaab"},
       false,
       1,
       {"abcab", "bcabc", "****b"},
       {'a'}},
      {"a run closed by the row's end",
       {"abcab", "bcabc", "abccc"},
       false,
       1,
       {"abcab", "bcabc", "ab***"},
       {'c'}},
      {"an L counts twice and removes five",
       {"dbcab", "dcabc", "dddab"},
       false,
       2,
       {"*bcab", "*cabc", "***ab"},
       {'d', 'd'}},
      {"a T counts twice and removes five",
       {"adbcb", "bdcac", "dddab"},
       false,
       2,
       {"a*bcb", "b*cac", "***ab"},
       {'d', 'd'}},
      {"special blocks of one kind make a line of their type",
       {"abcab", "bcabc", "333ab"},
       false,
       1,
       {"abcab", "bcabc", "***ab"},
       {'3'}},
      {"empty cells never match",
       {"abcab", "bcabc", "...ab"},
       false,
       0,
       {"abcab", "bcabc", "...ab"},
       {}},
      {"diagonals are ignored when switched off",
       {"cbaab", "bcabc", "abcab"},
       false,
       0,
       {"cbaab", "bcabc", "abcab"},
       {}},
      {"a major diagonal when switched on",
       {"cbaab", "bcabc", "abcab"},
       true,
       1,
       {"*baab", "b*abc", "ab*ab"},
       {'c'}},
      {"a minor diagonal when switched on",
       {"abcab", "bcabc", "cbcab"},
       true,
       1,
       {"ab*ab", "b*abc", "*bcab"},
       {'c'}},
  };
  for (const LineCase& c : cases) {
    make(c.board);
    field->set_checking_modes(true, true, c.diagonals, c.diagonals);
    EXPECT_EQ(field->check(), c.lines) << c.name;
    EXPECT_EQ(marks(), c.marks) << c.name;
    EXPECT_EQ(field->line_types, c.line_types) << c.name;
  }
}

TEST_F(LineDetectionTest, CornerDiagonalOfASixColumnBoardCountsOnce) {
  // Rows of one type each (a, b, c from the bottom, repeating), so no diagonal holds a run;
  // then three 'd' on the major diagonal from the bottom-right corner: (0,5), (1,4), (2,3).
  std::vector<std::string> visible;
  // Built from row 8 down because make() takes the top row first. Row 0 is all 'a', row 1 all 'b',
  // row 8 all 'c' (8 % 3 = 2).
  for (int r = 8; r >= 0; --r) visible.push_back(std::string(6, static_cast<char>('a' + r % 3)));
  make(visible);
  // Rows must stay unchecked here, since each row of one type would be a line of its own.
  field->set_checking_modes(false, false, true, false);
  field->items[0][5]->type = 'd';
  field->items[1][4]->type = 'd';
  field->items[2][3]->type = 'd';
  EXPECT_EQ(field->check(), 1);
  EXPECT_EQ(field->line_types, std::vector<int>{'d'});
}

TEST_F(LineDetectionTest, LongerLinesNeededWhenAskedFor) {
  make({"abcab", "bcabc", "aaabc"});
  field->blocks_to_break = 4;
  EXPECT_EQ(field->check(), 0);
  // The check for four found nothing and left the three 'a' in play, so the same board can be
  // checked again.
  field->blocks_to_break = 3;
  EXPECT_EQ(field->check(), 1);
}

// The reference: the board's own rule, one cell at a time through process_candidate, along every
// walk in the order the rules give.
int reference_check(PlayingField& f) {
  int found = 0;
  auto walk = [&](int r, int c, int dr, int dc) {
    // A run must not carry over from the end of one walk to the start of the next.
    f.run.clear();
    while (r >= 0 && r < f.rows && c >= 0 && c < f.columns) {
      const int nr = r + dr, nc = c + dc;
      // The last cell has no successor to end its run, so the flag makes process_candidate close a
      // run that reaches the edge.
      const bool last = !(nr >= 0 && nr < f.rows && nc >= 0 && nc < f.columns);
      found += f.process_candidate(f.items[r][c], last) ? 1 : 0;
      r = nr;
      c = nc;
    }
  };
  if (f.horizontal_checking)
    for (int r = 0; r < f.rows; ++r) walk(r, 0, 0, 1);
  if (f.vertical_checking)
    for (int c = 0; c < f.columns; ++c) walk(0, c, 1, 0);
  if (f.major_diagonal_checking) {
    for (int r = 0; r < f.rows; ++r) walk(r, f.columns - 1, 1, -1);
    // Stops at columns - 2 because the loop above already walked from the bottom-right corner at r
    // = 0; including it would count a line there twice. The minor diagonals skip k = 0 for the
    // same reason.
    for (int k = 0; k <= f.columns - 2; ++k) walk(0, k, 1, -1);
  }
  if (f.minor_diagonal_checking) {
    for (int r = 0; r < f.rows; ++r) walk(r, 0, 1, 1);
    for (int k = 1; k <= f.columns - 1; ++k) walk(0, k, 1, 1);
  }
  return found;
}

TEST_F(LineDetectionTest, CheckAgreesWithTheCellByCellRuleOnRandomBoards) {
  std::mt19937 random(99);
  for (int trial = 0; trial < 150; ++trial) {
    const int rows = 1 + static_cast<int>(random() % 8);
    const int columns = 1 + static_cast<int>(random() % 8);
    const int types = 2 + static_cast<int>(random() % 3);
    std::vector<std::string> visible(rows, std::string(columns, 'a'));
    // About one cell in seven is empty, so runs are also broken by gaps.
    for (std::string& row : visible)
      for (char& ch : row) ch = random() % 7 == 0 ? '.' : static_cast<char>('a' + random() % types);
    make(visible);
    field->set_checking_modes(random() % 2, random() % 2, random() % 2, random() % 2);
    field->blocks_to_break = 2 + static_cast<int>(random() % 3);

    const int lines = field->check();
    const std::vector<int> types_found = field->line_types;
    const std::vector<std::string> marked = marks();
    // Undo what check() changed, so the reference starts from the same board. The line types must
    // be cleared too, because process_candidate appends to them.
    for (int r = 0; r < rows; ++r)
      for (Block* block : field->items[r]) block->active = true;
    field->line_types.clear();

    ASSERT_EQ(reference_check(*field), lines) << "trial " << trial;
    ASSERT_EQ(field->line_types, types_found) << "trial " << trial;
    ASSERT_EQ(marks(), marked) << "trial " << trial;
  }
}

TEST_F(LineDetectionTest, InitialCheckLeavesALineFreeBoardAlone) {
  const std::vector<std::string> start = {"abcab", "bcabc", "cabca"};
  make(start);
  // An unchanged generator state proves that no type was drawn, not just that the board looks the
  // same.
  const uint32_t state = field->generator.get_x();
  EXPECT_TRUE(field->initial_check(number_of_types));
  EXPECT_EQ(board(), start);
  EXPECT_EQ(field->generator.get_x(), state);
}

TEST_F(LineDetectionTest, InitialCheckRerollsOnlyTheLineBlocks) {
  make({"abcab", "bcabc", "aaabc"});
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  EXPECT_TRUE(field->initial_check(number_of_types));
  const std::vector<std::string> after = board();
  EXPECT_EQ(after[0], "abcab");
  EXPECT_EQ(after[1], "bcabc");
  EXPECT_EQ(after[2], "badbc");  // the fixed generator's first three types, left to right
  EXPECT_EQ(field->check(), 0);
}

TEST_F(LineDetectionTest, RemovalFadesLineBlocksUnlessASpecialEffectConsumedBlocks) {
  make({"abcab", "bcabc", "5aaab"}, {"abcab", "bcabc", "abcab"});
  // The bonus block beside the run has another type, so it is neither removed nor reported as
  // lost.
  ASSERT_EQ(field->check(), 1);
  EXPECT_EQ(field->remove_blocks(0.3f), 3);
  EXPECT_EQ(board()[2], "5...b");
  wait(0.3f);
  EXPECT_EQ(field->items[0][1]->getOpacity(), 0);
  EXPECT_TRUE(achievements.empty());

  // A consumed bonus block: counted by the special step, no ordinary fade.
  make({"abcab", "bcabc", "5aaab"});
  field->items[0][0]->flag_to_specially_remove();
  EXPECT_EQ(field->check(), 1);
  EXPECT_EQ(field->check_for_special_removals(), 1);
  // The line of three was found, yet only the consumed block is counted.
  EXPECT_EQ(field->remove_blocks(0.3f), 1);
  EXPECT_EQ(board()[2], ".aaab");  // the line blocks keep their types
}

TEST_F(LineDetectionTest, BonusBlockLostInALineIsCareless) {
  make({"abcab", "bcabc", "555ab"});
  ASSERT_EQ(field->check(), 1);
  field->remove_blocks(0.3f);
  // Reported once for each lost bonus block, not once for the line.
  EXPECT_EQ(achievements, (std::vector<std::string>{"Careless", "Careless", "Careless"}));
}

}  // namespace
