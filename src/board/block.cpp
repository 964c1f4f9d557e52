#include "board/block.h"

#include <unordered_map>

#include "board/board_services.h"
#include "engine/actions/color_actions.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"

namespace {

// The texture cache files pictures under their resolved paths, so a relative name costs a walk
// through the search paths on every call; a board retextures thousands of blocks per refill.
// Each name is resolved once (a missing picture is reported once and then shows nothing).
const std::string* resolved_picture(const std::string& name) {
  static std::unordered_map<std::string, std::string> resolved;
  auto it = resolved.find(name);
  if (it == resolved.end()) {
    const bool loads = engine::TextureCache::getInstance().addImage(name) != nullptr;
    std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
    it = resolved.emplace(name, loads ? (full.empty() ? name : full) : std::string()).first;
  }
  return &it->second;
}

}  // namespace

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

float Block::cell_scale() const {
  const float width = getContentSize().width;
  return width > 0.0f ? spriteDimension / width : 1.0f;
}

void Block::retexture_sprite() {
  const std::string* path = resolved_picture(BoardServices::get().block_sprite(type));
  // Same picture as before: keep the frame the sprite already has.
  if (path != picture || !hasPicture()) {
    picture = path;
    setTexture(*path);
  }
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
