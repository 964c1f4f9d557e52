/*
 * Gives a board block a sprite whose picture follows its type, and animates the ways it can leave
 * the board. Activating a block or changing its type ends in retexture_sprite, which asks
 * BoardServices for the picture's name, resolves it through a cache shared by all blocks or
 * through the active PictureBatch, and scales the sprite to its cell. The removal methods set the
 * type to 0 at once and let the sprite fade, fly or shrink afterwards, so the type is already
 * cleared while the animation runs.
 */
#include "board/block.h"

#include <unordered_map>

#include "board/block_motions.h"
#include "board/board_services.h"
#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/director/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture_cache.h"

namespace {

// The texture cache files pictures under their resolved paths, so a relative name costs a walk
// through the search paths on every call; a board retextures thousands of blocks per refill.
// Each name is resolved once (a missing picture is reported once and then shows nothing).
const std::string* resolved_picture(const std::string& name) {
  // Entries are never erased, and an unordered_map keeps its elements in place when it grows, so
  // the returned pointers stay valid and one name gives the same pointer each time.
  static std::unordered_map<std::string, std::string> resolved;
  auto it = resolved.find(name);
  if (it == resolved.end()) {
    const bool loads = engine::TextureCache::getInstance().addImage(name) != nullptr;
    std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
    // A failed load is stored as an empty string, which also stops later calls from trying it
    // again; a picture that loads but has no full path keeps its plain name.
    it = resolved.emplace(name, loads ? (full.empty() ? name : full) : std::string()).first;
  }
  return &it->second;
}

Block::PictureBatch* active_batch = nullptr;

}  // namespace

// Batches may nest: each remembers the one before it and puts it back when destroyed, so they must
// end in the reverse order of their creation.
Block::PictureBatch::PictureBatch() : outer(active_batch) { active_batch = this; }

Block::PictureBatch::~PictureBatch() { active_batch = outer; }

// The first request for a type resolves its path and makes its frame; later requests find that
// entry, so blocks retextured within one batch share a frame.
const Block::PictureBatch::Picture& Block::PictureBatch::picture(int type) {
  for (const Picture& known : pictures) {
    if (known.type == type) return known;
  }
  const std::string* path = resolved_picture(BoardServices::get().block_sprite(type));
  // The frame a block would make for itself from the same texture; frames are never changed.
  std::shared_ptr<engine::SpriteFrame> frame =
      path->empty() ? nullptr
                    : engine::SpriteFrame::createWithTexture(
                          engine::TextureCache::getInstance().addImage(*path));
  pictures.push_back({type, path, std::move(frame)});
  return pictures.back();
}

void Block::preload_pictures() {
  const BoardServices& services = BoardServices::get();
  if (!services.block_sprite) return;
  constexpr int kMostTypes = 9;  // what the score unlocks at most
  // Covers the types 'a' to 'i'.
  for (int type = 'a'; type < 'a' + kMostTypes; ++type) {
    resolved_picture(services.block_sprite(type));
  }
  // Relies on the special types being consecutive values with ROW_CLEAR first and BONUS last.
  for (int type = Special::ROW_CLEAR; type <= Special::BONUS; ++type)
    resolved_picture(services.block_sprite(type));
}

float Block::spriteDimension = 100.0f;
int Block::invisibleOpacity = 0;

Block* Block::create(int type) {
  Block* block = new Block();
  return engine::autoreleaseIfInitialised(block, block->init(type));
}

bool Block::init(int new_type) {
  if (!engine::Sprite::init()) return false;
  activate(new_type);
  return true;
}

void Block::activate(int new_type) {
  type = new_type;
  specially_removed = false;
  active = true;
  retexture_sprite();
}

void Block::activate_empty() { activate(type); }

// The roll decides only for line clears: a roll of 2 places a column clear but not a row clear,
// and other specials are placed whatever the roll. When nothing is placed the block keeps its old
// type, yet it is still activated and its actions are stopped.
void Block::activate_special(int special_type, int roll) {
  const bool placed = (special_type == Special::ROW_CLEAR && roll <= 1) ||
                      (special_type == Special::COLUMN_CLEAR && roll <= 2) ||
                      (special_type != Special::ROW_CLEAR && special_type != Special::COLUMN_CLEAR);
  if (placed) type = special_type;
  specially_removed = false;
  active = true;
  stopAllActions();
  retexture_sprite();
}

void Block::change_type(int new_type) {
  type = new_type;
  retexture_sprite();
}

// Wipes the type, so anything that depends on it, such as note_careless_loss, has to run first.
void Block::flag_to_specially_remove() {
  specially_removed = true;
  type = 0;
}

// Ties the sprite's visibility to its opacity, so a block faded to 0 is also hidden and any other
// opacity shows it again.
void Block::setOpacity(std::uint8_t opacity) {
  engine::Sprite::setOpacity(opacity);
  setVisible(opacity != 0);
}

void Block::set_visible(int opacity) {
  visible = true;
  setOpacity(static_cast<std::uint8_t>(opacity));
}

void Block::set_invisible() {
  visible = false;
  setOpacity(static_cast<std::uint8_t>(invisibleOpacity));
}

// A picture 50 wide with a spriteDimension of 100 gets a scale of 2 times cellShare. A sprite with
// no width yet gets 1, which avoids dividing by zero.
float Block::cell_scale() const {
  const float width = getContentSize().width;
  return width > 0.0f ? spriteDimension * cellShare / width : 1.0f;
}

// Compares path pointers, not text, which works because resolved_picture returns one stable
// address per name. The scale is set even when the picture stays, since a removal may have shrunk
// the sprite.
void Block::retexture_sprite() {
  const PictureBatch::Picture* shared = active_batch ? &active_batch->picture(type) : nullptr;
  const std::string* path =
      shared ? shared->path : resolved_picture(BoardServices::get().block_sprite(type));
  // Same picture as before: keep the frame the sprite already has.
  if (path != picture || !hasPicture()) {
    picture = path;
    if (shared && shared->frame) {
      setSpriteFrame(shared->frame);
    } else {
      setTexture(*path);
    }
  }
  setScale(cell_scale());
}

void Block::reset_transformations() {
  stopAllActions();
  setRotation(0.0f);
  setScale(cell_scale());
}

void Block::note_careless_loss() const {
  if (type == Special::BONUS) BoardServices::get().unlock_achievement("Careless");
}

void Block::remove(float duration) {
  // A bonus block lost in a line instead of being cashed in.
  note_careless_loss();
  // The fade runs on after the type is cleared below; the clearing comes last because the bonus
  // check above reads the type.
  runAction(engine::FadeTo::create(duration, static_cast<std::uint8_t>(invisibleOpacity)));
  type = 0;
}

namespace {

// Ends a fly-out: the block turns transparent at once and goes back to its cell.
engine::CallFunc* back_to_cell(Block* block, const engine::Vec2& cell) {
  // The cell is captured by value when the action is built, before the block starts to move, so it
  // is the position to return to.
  return engine::CallFunc::create([block, cell] {
    block->setOpacity(0);
    block->setPosition(cell);
  });
}

}  // namespace

void Block::remove_by_row_clear(float duration, int column, int tapped_column) {
  note_careless_loss();
  flag_to_specially_remove();
  if (column == tapped_column) {
    runAction(engine::FadeTo::create(duration, 0));
    return;
  }
  const float window = engine::Director::getInstance()->getWinSize().width;
  // With column 3 tapped, column 1 flies a window's width to the left and column 5 to the right,
  // while column 3 itself has faded in place above.
  const float by = column < tapped_column ? -window : window;
  runAction(engine::Sequence::create(
      engine::EaseBounceOut::create(engine::MoveBy::create(duration, engine::Vec2(by, 0.0f))),
      back_to_cell(this, getPosition())));
}

void Block::remove_by_col_clear(float duration) {
  note_careless_loss();
  flag_to_specially_remove();
  const float window = engine::Director::getInstance()->getWinSize().height;
  runAction(engine::Sequence::create(
      engine::EaseIn::create(engine::MoveBy::create(duration, engine::Vec2(0.0f, -window)), 1.0f),
      back_to_cell(this, getPosition())));
}

// The three actions start together. The full turn ends at the starting angle, but the scale stays
// at 0 until retexture_sprite or reset_transformations sets it again.
void Block::remove_by_color_clear(float duration, const engine::Vec2&, float) {
  flag_to_specially_remove();
  runAction(engine::EaseIn::create(engine::FadeTo::create(duration, 0), 2.0f));
  runAction(engine::EaseIn::create(engine::RotateBy::create(duration, 360.0f), 2.0f));
  runAction(engine::EaseIn::create(engine::ScaleTo::create(duration, 0.0f), 2.0f));
}

void Block::remove_by_black_hole(float duration, float ratio, float, const engine::Vec2& hole,
                                 bool is_hole, BlackHoleMotion* motion) {
  note_careless_loss();
  flag_to_specially_remove();
  const float t = duration * ratio;
  // The time left after t, shortened by 5% of itself: a duration of 1 with a ratio of 0.6 gives t
  // = 0.6 and u = 0.38, so the sequence ends at 0.98, just before the full duration.
  const float u = duration - (duration - t) * 0.05f - t;
  if (is_hole) {
    runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::FadeTo::create(u, 0)));
    runAction(engine::EaseExponentialIn::create(engine::RotateBy::create(duration, 1080.0f)));
    return;
  }
  // With a motion given, the block is handed over to it and starts no actions of its own here.
  if (motion) {
    motion->add(this, t, u, hole);
    return;
  }
  // Taken before the pull begins, so the last step can put the block back in its cell at its old
  // size; it is transparent by then, so the jump does not show.
  const engine::Vec2 cell = getPosition();
  const float scale = getScale();
  Block* self = this;
  runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseExponentialIn::create(engine::MoveTo::create(t, hole)),
                            engine::EaseExponentialIn::create(engine::ScaleTo::create(t, 0.0f))),
      engine::CallFunc::create([self] { self->setOpacity(0); }), engine::DelayTime::create(u),
      engine::CallFunc::create([self, cell, scale] {
        self->setPosition(cell);
        self->setScale(scale);
      })));
}

// The bonus is cashed in here, so no careless loss is noted; each call pays 250 at once, without
// waiting for the fade.
void Block::remove_by_bonus(float duration) {
  flag_to_specially_remove();
  runAction(engine::FadeTo::create(duration, 0));
  BoardServices::get().add_currency(250);
}
