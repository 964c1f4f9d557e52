#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/action.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class Block;

// Motions the board starts on thousands of blocks at once (a fall, a black hole), run as one
// action on the board instead of one small tree of actions per block. Each moves every block
// exactly as that block's own actions would, frame by frame and to the last bit, and lets go of
// each block on the frame its own actions would have finished.

// A fall: per block, a move by `by` that is eased back-out (a block dropping into place) or
// straight (a block rising to the reservoir in view), over one shared duration.
class FallMotion : public engine::ActionInterval {
 public:
  static FallMotion* create(float duration);
  FallMotion* clone() const override;
  // The block's move starts now, from where the block is now. Moves of one block run in the
  // order they were added.
  void add(Block* block, const engine::Vec2& by, bool eased);
  bool empty() const { return moves.empty(); }
  // Room for this many moves, so a big fall does not regrow its list as it is planned.
  void reserve(std::size_t count) { moves.reserve(count); }
  void update(float t) override;

 private:
  FallMotion() = default;
  struct Move {
    engine::RefPtr<Block> block;
    engine::Vec2 delta;
    engine::Vec2 start;
    engine::Vec2 previous;
    bool eased;
  };
  std::vector<Move> moves;
};

// A black hole: per block, the block is drawn into the hole and shrinks to nothing over its own
// time (eased exponentially in), turns transparent, waits, and goes back to its cell at its size.
class BlackHoleMotion : public engine::Action {
 public:
  static BlackHoleMotion* create();
  BlackHoleMotion* clone() const override;
  // `pull` seconds into the hole, then `wait` seconds transparent; the block's cell and scale are
  // taken now.
  void add(Block* block, float pull, float wait, const engine::Vec2& hole);
  bool empty() const { return pulls.empty(); }
  void startWithTarget(engine::Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return left == 0; }

 private:
  BlackHoleMotion() = default;
  struct Pull {
    engine::RefPtr<Block> block;
    float pull;      // the first part's length
    float wait;      // the transparent wait's length
    float ends[4];   // pull, turn transparent, wait, back to the cell: end times
    float total;
    engine::Vec2 hole;
    engine::Vec2 cell;
    float scale;
    // Progress through the four parts.
    int part = 0;
    bool part_started = false;
    bool move_finished = false;
    bool shrink_finished = false;
    bool finished = false;
    engine::Vec2 move_start;
    engine::Vec2 move_previous;
    engine::Vec2 move_original_start;
    engine::Vec2 move_delta;
    float shrink_start_x = 0;
    float shrink_start_y = 0;
  };
  static void advance(Pull& pull, float t);
  static void start_part(Pull& pull);
  static void update_part(Pull& pull, float t);
  static void update_pull(Pull& pull, float t);
  static void move_to_hole(Pull& pull, float t);
  static void shrink(Pull& pull, float t);

  std::vector<Pull> pulls;
  std::size_t left = 0;
  double elapsed = 0;
};
