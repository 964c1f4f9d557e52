#include "board/block.h"

#include "board/board_services.h"
#include "engine/actions/color_actions.h"

float Block::spriteDimension = 100.0f;
int Block::invisibleOpacity = 0;

Block* Block::create(int type) {
  Block* block = new Block();
  if (!block->init(type)) {
    delete block;
    return nullptr;
  }
  block->autorelease();
  return block;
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

void Block::activate_special(int special_type, int roll) {
  const bool placed = (special_type == '1' && roll <= 1) || (special_type == '2' && roll <= 2) ||
                      (special_type != '1' && special_type != '2');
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

void Block::flag_to_specially_remove() {
  specially_removed = true;
  type = 0;
}

void Block::set_visible(int opacity) {
  visible = true;
  setOpacity(static_cast<std::uint8_t>(opacity));
}

void Block::set_invisible() {
  visible = false;
  setOpacity(static_cast<std::uint8_t>(invisibleOpacity));
}

float Block::cell_scale() const {
  const float width = getContentSize().width;
  return width > 0.0f ? spriteDimension / width : 1.0f;
}

void Block::retexture_sprite() {
  setTexture(BoardServices::get().block_sprite(type));
  setScale(cell_scale());
}

void Block::reset_transformations() {
  stopAllActions();
  setRotation(0.0f);
  setScale(cell_scale());
}

void Block::remove(float duration) {
  // A bonus block lost in a line instead of being cashed in.
  if (type == '5') BoardServices::get().unlock_achievement("Careless");
  runAction(engine::FadeTo::create(duration, static_cast<std::uint8_t>(invisibleOpacity)));
  type = 0;
}
