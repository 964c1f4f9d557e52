#include "board/block_motions.h"

#include <utility>

#include "board/block.h"
#include "engine/actions/ease_actions.h"

// Each motion repeats, per block, the arithmetic of the actions a block would run on its own (an
// eased move by; a sequence of a spawn of two eased moves, two calls and a delay), in the same
// order and in the same precision, so the blocks end up exactly where those actions put them.

namespace {

// A part within this share of its length from its end counts as finished, as the engine's timed
// actions count it.
constexpr double kFinishTolerance = 1e-5;

// How an ease pins the ends of its curve.
float eased(float t, float (*curve)(float)) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return curve(t);
}

}  // namespace

// ---------------------------------------------------------------- FallMotion

FallMotion* FallMotion::create(float duration) {
  auto* motion = new FallMotion();
  motion->initWithDuration(duration);
  motion->autorelease();
  return motion;
}

FallMotion* FallMotion::clone() const {
  FallMotion* copy = create(duration_);
  for (const Move& move : moves) copy->add(move.block.get(), move.delta, move.eased);
  return copy;
}

void FallMotion::add(Block* block, const engine::Vec2& by, bool eased_move) {
  const engine::Vec2 at = block->getPosition();
  moves.push_back({block, by, at, at, eased_move});
}

void FallMotion::update(float t) {
  const float back_out = eased(t, engine::easeBackOut);
  for (Move& move : moves) {
    const float progress = move.eased ? back_out : t;
    // Whatever moved the block since the last write (another move of it) is carried along.
    move.start += move.block->getPosition() - move.previous;
    const engine::Vec2 now = move.start + move.delta * progress;
    move.block->setPosition(now);
    move.previous = now;
  }
}

// ---------------------------------------------------------------- BlackHoleMotion

BlackHoleMotion* BlackHoleMotion::create() {
  auto* motion = new BlackHoleMotion();
  motion->autorelease();
  return motion;
}

BlackHoleMotion* BlackHoleMotion::clone() const {
  BlackHoleMotion* copy = create();
  for (const Pull& pull : pulls) copy->add(pull.block.get(), pull.pull, pull.wait, pull.hole);
  return copy;
}

void BlackHoleMotion::add(Block* block, float pull_seconds, float wait_seconds,
                          const engine::Vec2& hole) {
  Pull pull;
  pull.block = block;
  pull.pull = pull_seconds > 0 ? pull_seconds : 0;
  pull.wait = wait_seconds > 0 ? wait_seconds : 0;
  // End times summed part by part in single precision, as a sequence sums them.
  float total = 0;
  total += pull.pull;
  pull.ends[0] = total;
  total += 0.0f;
  pull.ends[1] = total;
  total += pull.wait;
  pull.ends[2] = total;
  total += 0.0f;
  pull.ends[3] = total;
  pull.total = total > 0 ? total : 0;
  pull.hole = hole;
  pull.cell = block->getPosition();
  pull.scale = block->getScale();
  pulls.push_back(std::move(pull));
  ++left;
}

void BlackHoleMotion::startWithTarget(engine::Node* target) {
  engine::Action::startWithTarget(target);
  elapsed = 0;
}

void BlackHoleMotion::step(float dt) {
  elapsed += dt;
  for (Pull& pull : pulls) {
    if (pull.finished) continue;
    const bool done = elapsed >= static_cast<double>(pull.total) * (1.0 - kFinishTolerance);
    advance(pull, done ? 1.0f : static_cast<float>(elapsed / pull.total));
    if (done) {
      pull.finished = true;
      pull.block = nullptr;
      --left;
    }
  }
}

void BlackHoleMotion::advance(Pull& pull, float t) {
  const double total = pull.total;
  const double now = t >= 1 ? total : static_cast<double>(t) * total;
  const float lengths[4] = {pull.pull, 0.0f, pull.wait, 0.0f};
  while (pull.part < 4) {
    if (!pull.part_started) {
      start_part(pull);
      pull.part_started = true;
    }
    const float length = lengths[pull.part];
    const double end = pull.ends[pull.part];
    const double begin = end - length;
    if (t < 1 && now < end && length > 0) {
      update_part(pull, static_cast<float>((now - begin) / length));
      return;
    }
    update_part(pull, 1);
    ++pull.part;
    pull.part_started = false;
  }
}

void BlackHoleMotion::start_part(Pull& pull) {
  if (pull.part != 0) return;
  Block& block = *pull.block;
  pull.move_finished = false;
  pull.shrink_finished = false;
  pull.move_start = pull.move_previous = block.getPosition();
  pull.move_original_start = pull.move_start;
  pull.move_delta = pull.hole - pull.move_start;
  pull.shrink_start_x = block.getScaleX();
  pull.shrink_start_y = block.getScaleY();
}

void BlackHoleMotion::update_part(Pull& pull, float t) {
  switch (pull.part) {
    case 0:
      update_pull(pull, t);
      break;
    case 1:
      pull.block->setOpacity(0);
      break;
    case 3:
      pull.block->setPosition(pull.cell);
      pull.block->setScale(pull.scale);
      break;
    default:  // the wait
      break;
  }
}

void BlackHoleMotion::update_pull(Pull& pull, float t) {
  const double now = t >= 1 ? pull.pull : static_cast<double>(t) * pull.pull;
  const float length = pull.pull;
  const bool ends = t >= 1 || length <= 0 || now >= length;
  const float progress = ends ? 1.0f : static_cast<float>(now / length);
  if (!pull.move_finished) {
    pull.move_finished = ends;
    move_to_hole(pull, eased(progress, engine::easeExponentialIn));
  }
  if (!pull.shrink_finished) {
    pull.shrink_finished = ends;
    shrink(pull, eased(progress, engine::easeExponentialIn));
  }
}

void BlackHoleMotion::move_to_hole(Pull& pull, float t) {
  Block& block = *pull.block;
  pull.move_start += block.getPosition() - pull.move_previous;
  // The end of the pull lands on the hole itself, not on start + (hole - start).
  const engine::Vec2 now = t < 1 ? pull.move_start + pull.move_delta * t
                                 : pull.hole + (pull.move_start - pull.move_original_start);
  block.setPosition(now);
  pull.move_previous = now;
}

void BlackHoleMotion::shrink(Pull& pull, float t) {
  Block& block = *pull.block;
  if (t == 1) {
    block.setScaleX(0.0f);
    block.setScaleY(0.0f);
    return;
  }
  block.setScaleX(pull.shrink_start_x + (0.0f - pull.shrink_start_x) * t);
  block.setScaleY(pull.shrink_start_y + (0.0f - pull.shrink_start_y) * t);
}
