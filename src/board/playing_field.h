#pragma once

#include <vector>

#include "board/block_vector.h"
#include "board/fall_planner.h"
#include "board/index_pair.h"
#include "board/line_scanner.h"
#include "board/playing_field_data.h"
#include "board/random_generator.h"
#include "board/swapping_mode.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

class Block;
class FallMotion;

// The board: every rule of the game works on this grid, and the running level drives it. Cell
// (row, column) lies at (column x side, row x side) in the board's own coordinates.
class PlayingField : public engine::Node, public BlockVector, public PlayingFieldData {
 public:
  // Bounds the re-rolls of a starting board. Boards of the normal modes and a default custom game
  // settle within a few dozen rounds; a board no re-roll can satisfy (two in a line with two types
  // and a diagonal switched on) would otherwise keep the player waiting for ever.
  static constexpr int maxInitialCheckRounds = 1000;
  // The panel behind the cells is a nine-slice of its picture: the outer panelCap picture pixels
  // of each side keep their drawn shape, with panelFrame of them the frame, and one cell's side
  // takes panelCell picture pixels. So the frame is 6/144 of a cell wide at any board shape and
  // size, inside the gap the outer blocks leave (half of 12 % of a cell).
  static constexpr float panelCap = 32.0f;
  static constexpr float panelFrame = 6.0f;
  static constexpr float panelCell = 144.0f;

  // The board draws its new blocks' types from the first `types` normal types; every operation
  // that makes blocks takes that count, which the level reads off its score at the time.
  static PlayingField* create(int columns, int rows, const engine::Size& size,
                              SwappingMode swapping_mode);
  using engine::Node::init;
  bool init(const engine::Size& size);

  // --- grid and blocks ---
  void set_checking_modes(bool rows, bool columns, bool major, bool minor);
  void determine_block_side();
  void init_block(int row, int column);
  void create_and_init_block(int row, int column, int types);
  void create_and_init_top_blocks(int types);
  // Places the blocks of a restored grid and hides its reservoir.
  void init_blocks();
  // Shows the board again after the game-over fade (a revived game).
  void reset_opacity();
  Block* first_block() const;
  Block* second_block() const;

  // --- lines ---
  int check();
  int check_barebones();
  int check_for_rows();
  int check_for_columns();
  int check_for_major_diagonals();
  int check_for_minor_diagonals();
  // Feeds one cell of a straight walk to the candidate run; true when this call closed a line.
  // check() reaches the same result from a flat copy of the types; this is the rule itself.
  bool process_candidate(Block* block, bool last);
  static bool compare_blocks(int a, int b) { return neither_is_null(a, b) && a == b; }
  static bool neither_is_null(int a, int b) { return a != 0 && b != 0; }
  // Re-rolls the blocks of lines until none is left. False when it gave up after
  // maxInitialCheckRounds rounds; the board then keeps its last types, all in play.
  bool initial_check(int types);
  int check_for_special_removals();
  int remove_blocks(float duration);

  // --- touch and swapping ---
  // Points are in the board's parent's space, the one its bounding box is in; whoever holds the
  // board converts a touch into it once.
  bool contains(const engine::Vec2& point) const;
  engine::Vec2 crop_point_to_fit_field(const engine::Vec2& point) const;
  IndexPair find_block_at_point(const engine::Vec2& point) const;
  void process_touch_begin(const engine::Vec2& point);
  void process_touch_end(const engine::Vec2& point);
  void reset_transformations();
  void crop_coordinates();
  void crop_height();
  void crop_width();
  void crop_both();
  static int crop_coordinate(int from, int to);
  bool swap_legal(int dr, int dc) const;
  bool swap();

  // --- falling, refilling and generation ---
  static bool blocks_should_swap_to_fall(const Block* upper, const Block* lower);
  void move_blocks(float duration);
  void create_blocks(int types);
  void create_empty_blocks();
  bool create_and_init_bottom_blocks(int types);
  bool create_and_init_blocks(int types);
  // Builds a new board free of lines. False when no such board was found within the bound; the
  // level then tells the player the board cannot be made.
  bool generate_blocks(int types);
  bool regenerate_bottom(int types);
  float fall_out(float duration);

  // --- special blocks ---
  // Turns the block that just fell into view at the top of special_column into the combo's
  // special block (or, for a plain step, into a bonus block one time in twenty).
  void activate_special(int special_type);
  // The effect of a tap on a special block. Returns the seconds the level waits before the fall;
  // 0 means nothing happened and no move starts.
  float apply_special();
  // The second tap of a colour clear: every block of the tapped colour goes, or the selection is
  // cancelled when the tap is on a special block.
  float remove_colors();
  // Hooks for extra effects after a colour clear and a black hole.
  virtual void color_clear_animation() {}
  virtual void black_hole_animation() {}

  std::vector<Block*> run;
  bool generated = false;
  int special_column = -1;
  int opacity = 255;
  std::vector<int> line_types;
  RandomGenerator generator{RandomGenerator::TIME_SEEDED};
  SwappingMode swapping_mode = SwappingMode::BOTH_DIRECTIONS;
  IndexPair first;
  IndexPair second;
  Block* tapped = nullptr;
  Block* previously_tapped = nullptr;

 protected:
  PlayingField(int columns, int rows, SwappingMode swapping_mode);

 private:
  // Copies the visible types into the scanner; one pass over the blocks per check.
  void load_types();
  // Takes the lines the scanner found out of play and records their types.
  int mark_lines();
  // Takes a block off the board for good, forgetting any tap that points at it.
  void discard_block(Block*& block);
  void start_fall(Block* block, int dropped, int risen, FallMotion& motion);

  LineScanner scanner;
  std::vector<LineRun> found_lines;
  FallPlanner planner;
  std::vector<Block*> column_blocks;
};
