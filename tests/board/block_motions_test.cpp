// The shared motions of a fall and of a black hole move every block exactly as the block's own
// actions move it: the same position, scale and opacity on every frame, to the last bit, and
// done on the same frame.
#include <vector>

#include "board/block_motions.h"
#include "board_fixture.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/move_actions.h"

namespace {

class BlockMotionsTest : public BoardFixture {
 protected:
  // Two blocks alike: one to run its own actions, one to be moved by a shared motion.
  struct Pair {
    Block* own;
    Block* shared;
  };

  Pair pair(const engine::Vec2& at, float scale) {
    Pair p{Block::create('a'), Block::create('a')};
    for (Block* block : {p.own, p.shared}) {
      block->setPosition(at);
      block->setScale(scale);
      block->set_visible(255);
      scene->addChild(block);
    }
    pairs.push_back(p);
    return p;
  }

  // The holder of the shared motion, as the board holds it.
  engine::Node* holder() {
    if (!motion_holder) {
      motion_holder = engine::Node::create();
      scene->addChild(motion_holder);
    }
    return motion_holder;
  }

  // Steps frame by frame until both sides are done, comparing every pair after every frame.
  // Returns the frames it took.
  int run_and_compare(int most_frames) {
    for (int frame = 1; frame <= most_frames; ++frame) {
      step(1);
      bool own_done = true;
      for (size_t i = 0; i < pairs.size(); ++i) {
        const Block& own = *pairs[i].own;
        const Block& shared = *pairs[i].shared;
        EXPECT_EQ(shared.getPositionX(), own.getPositionX()) << "pair " << i << " frame " << frame;
        EXPECT_EQ(shared.getPositionY(), own.getPositionY()) << "pair " << i << " frame " << frame;
        EXPECT_EQ(shared.getScaleX(), own.getScaleX()) << "pair " << i << " frame " << frame;
        EXPECT_EQ(shared.getScaleY(), own.getScaleY()) << "pair " << i << " frame " << frame;
        EXPECT_EQ(shared.getOpacity(), own.getOpacity()) << "pair " << i << " frame " << frame;
        EXPECT_EQ(shared.isVisible(), own.isVisible()) << "pair " << i << " frame " << frame;
        // Whatever else runs on a block runs on both alike; the block's own motion is the rest.
        if (own.getNumberOfRunningActions() != shared.getNumberOfRunningActions()) own_done = false;
      }
      const bool shared_done = motion_holder->getNumberOfRunningActions() == 0;
      EXPECT_EQ(shared_done, own_done) << "frame " << frame;
      if (own_done && shared_done) return frame;
    }
    ADD_FAILURE() << "still moving after " << most_frames << " frames";
    return most_frames;
  }

  std::vector<Pair> pairs;
  engine::Node* motion_holder = nullptr;
};

TEST_F(BlockMotionsTest, FallMovesEveryBlockAsItsOwnMovesWould) {
  const float duration = 0.2f;
  FallMotion* motion = FallMotion::create(duration);
  struct Case {
    engine::Vec2 at;
    float drop;  // 0: none
    float rise;  // 0: none
  };
  // Drops of many lengths, a rise in view, and a block that drops and rises in one fall.
  const Case cases[] = {{{50.0f, 150.0f}, 100.0f, 0.0f},    {{150.0f, 9950.0f}, 9900.0f, 0.0f},
                        {{250.0f, 333.3f}, 0.0f, 700.0f},   {{350.0f, 1250.0f}, 300.0f, 500.0f},
                        {{12.34f, 567.89f}, 44.0f, 0.0f}};
  for (const Case& c : cases) {
    const Pair p = pair(c.at, 4.4f);
    if (c.drop > 0) {
      p.own->runAction(engine::EaseBackOut::create(
          engine::MoveBy::create(duration, engine::Vec2(0.0f, -c.drop))));
      motion->add(p.shared, engine::Vec2(0.0f, -c.drop), true);
    }
    if (c.rise > 0) {
      p.own->runAction(engine::MoveBy::create(duration, engine::Vec2(0.0f, c.rise)));
      motion->add(p.shared, engine::Vec2(0.0f, c.rise), false);
    }
  }
  holder()->runAction(motion);
  // Something else moving a block meanwhile is carried along on both sides alike.
  for (Block* block : {pairs[0].own, pairs[0].shared}) {
    block->runAction(engine::MoveBy::create(0.1f, engine::Vec2(7.0f, 3.0f)));
  }
  EXPECT_EQ(run_and_compare(60), test_support::frames_in(duration));
  EXPECT_EQ(pairs[1].shared->getPositionY(), 50.0f);
}

TEST_F(BlockMotionsTest, BlackHoleMovesEveryBlockAsItsOwnActionsWould) {
  const engine::Vec2 hole(500.0f, 500.0f);
  BlackHoleMotion* motion = BlackHoleMotion::create();
  // Ratios from the hole's neighbour to the farthest corner, and a block with no time at all.
  const float ratios[] = {0.0f, 0.013f, 0.1f, 0.25f, 1.0f / 3.0f, 0.5f, 0.77f, 0.999f, 1.0f};
  for (size_t i = 0; i < std::size(ratios); ++i) {
    const Pair p = pair(engine::Vec2(50.0f + 100.0f * i, 950.0f - 37.0f * i), 0.44f + 0.01f * i);
    p.own->remove_by_black_hole(1.5f, ratios[i], 1000.0f, hole, false);
    p.shared->remove_by_black_hole(1.5f, ratios[i], 1000.0f, hole, false, motion);
    EXPECT_EQ(p.shared->type, p.own->type);
    EXPECT_EQ(p.shared->specially_removed, p.own->specially_removed);
  }
  holder()->runAction(motion);
  const int frames = run_and_compare(200);
  EXPECT_EQ(frames, test_support::frames_in(1.5f));
  // Every block ends transparent on its cell at its size.
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].shared->getOpacity(), 0) << i;
    EXPECT_EQ(pairs[i].shared->getPositionX(), 50.0f + 100.0f * i) << i;
    EXPECT_FLOAT_EQ(pairs[i].shared->getScale(), 0.44f + 0.01f * i) << i;
  }
}

// A board taken away in the middle of a black hole or of a fall (the player leaves the level)
// takes its motion with it, and the motion lets go of every block it was moving.
TEST_F(BlockMotionsTest, BoardLeftInMidMotionLetsGoOfItsBlocks) {
  for (const bool black_hole : {true, false}) {
    make({"abc", "b4a", "cab"});
    engine::RefPtr<Block> corner = field->items[0][0];
    if (black_hole) {
      field->process_touch_begin(cell_centre(1, 1));
      field->process_touch_end(cell_centre(1, 1));
      ASSERT_FLOAT_EQ(field->apply_special(), 1.5f);
    } else {
      for (int c = 0; c < 3; ++c) {
        field->items[0][c]->deactivate();
        field->items[0][c]->flag_to_specially_remove();
      }
      field->move_blocks(0.2f);
      corner = field->items[0][0];  // a block that dropped into the corner
    }
    EXPECT_GT(field->getNumberOfRunningActions(), 0u) << black_hole;
    step(3);
    scene->removeChild(field.get());
    field = nullptr;
    engine::AutoreleasePool::getInstance().clear();
    step(100);
    EXPECT_EQ(corner->getReferenceCount(), 1u) << black_hole;
  }
}

}  // namespace
