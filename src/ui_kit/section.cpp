#include "ui_kit/section.h"

#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/table.h"
#include "presentation/theme.h"

Section* Section::create(const std::string& title, const NodeVector& nodes, float width,
                         float title_height, int per_row, const engine::Vec2& gap,
                         const engine::Vec2& padding, bool centred_title) {
  return build(title, nodes, width, title_height, per_row, 0, gap, padding, centred_title);
}

Section* Section::createWithElementWidth(const std::string& title, const NodeVector& nodes,
                                         float width, float title_height, float element_width,
                                         const engine::Vec2& gap, const engine::Vec2& padding,
                                         bool centred_title) {
  return build(title, nodes, width, title_height, 0, element_width, gap, padding, centred_title);
}

Section* Section::build(const std::string& title_text, const NodeVector& nodes, float width,
                        float title_height, int per_row, float element_width,
                        const engine::Vec2& gap, const engine::Vec2& padding, bool centred_title) {
  engine::Label* title = engine::Label::createWithTTF(
      title_text, AssetManager::get_instance()->font(), static_cast<float>(font_size()));
  if (title == nullptr) return nullptr;
  auto* section = new Section();
  section->autorelease();
  section->title = title;
  // In the theme's text colour: plain white is lost on the light themes' backgrounds.
  title->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
  title->scaleByHeight(title_height * font_factor());
  section->table = per_row >= 1
                       ? Table::create(nodes, width, per_row, gap, padding)
                       : Table::createWithElementWidth(nodes, width, element_width, gap, padding);
  section->addChild(title);
  section->addChild(section->table);
  section->section_width = width;
  section->title_height = title_height;
  section->section_padding = padding;
  section->centred_title = centred_title;
  section->size_ = section->content_size_ =
      engine::Size(width, section->table->height() + title_height + 2 * padding.y);
  section->update_position();
  return section;
}

void Section::update_position() {
  if (centred_title) {
    title->positionBelow(centerTop(), section_padding.y);
  } else {
    title->positionRightOf(leftEdge(), section_width * 0.03f);
    title->positionBelow(topEdge(), section_padding.y);
  }
  table->positionBelow(centerTop(), title_height + section_padding.y);
}
