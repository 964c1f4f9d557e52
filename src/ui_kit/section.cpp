/*
 * Stacks a title above a table of nodes and sizes itself to hold both. The two public creators
 * differ only in how the columns are chosen, and meet in build, which makes the title and table
 * before init_section adopts them. The layout is worked out once from the table's finished height;
 * update_position reuses the stored measures.
 */
#include "ui_kit/section.h"

#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/table.h"
#include "presentation/theme.h"

Section* Section::create(const std::string& title, const NodeVector& nodes, float width,
                         float title_height, int per_row, const engine::Vec2& gap,
                         const engine::Vec2& padding, bool centred_title) {
  // The element width of 0 is a filler: build ignores it as long as per_row is at least 1.
  return build(title, nodes, width, title_height, per_row, 0, gap, padding, centred_title);
}

Section* Section::createWithElementWidth(const std::string& title, const NodeVector& nodes,
                                         float width, float title_height, float element_width,
                                         const engine::Vec2& gap, const engine::Vec2& padding,
                                         bool centred_title) {
  // A per_row of 0 tells build to lay the table out by element width.
  return build(title, nodes, width, title_height, 0, element_width, gap, padding, centred_title);
}

Section* Section::build(const std::string& title_text, const NodeVector& nodes, float width,
                        float title_height, int per_row, float element_width,
                        const engine::Vec2& gap, const engine::Vec2& padding, bool centred_title) {
  engine::Label* title = engine::Label::createWithTTF(
      title_text, AssetManager::get_instance()->font(), static_cast<float>(font_size()));
  // Checked before the section is allocated, so a failed label leaves nothing to release.
  if (title == nullptr) return nullptr;
  auto* section = new Section();
  // In the theme's text colour: plain white is lost on the light themes' backgrounds.
  title->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
  title->scaleByHeight(title_height * font_factor());
  Table* table = per_row >= 1
                     ? Table::create(nodes, width, per_row, gap, padding)
                     : Table::createWithElementWidth(nodes, width, element_width, gap, padding);
  return engine::autoreleaseIfInitialised(
      section, section->init_section(title, table, width, title_height, padding, centred_title));
}

bool Section::init_section(engine::Label* title_label, Table* cells, float width,
                           float title_line_height, const engine::Vec2& padding,
                           bool centred) {
  if (!MyNode::init()) return false;
  title = title_label;
  table = cells;
  addChild(title);
  addChild(table);
  section_width = width;
  title_height = title_line_height;
  section_padding = padding;
  centred_title = centred;
  // Padding counts above the title and below the table: a table of 300, a title of 40 and padding
  // 10 make 360.
  size_ = content_size_ = engine::Size(width, table->height() + title_height + 2 * padding.y);
  // Called here because update_size does nothing in this class, so it would not trigger the
  // layout.
  update_position();
  return true;
}

void Section::update_position() {
  if (centred_title) {
    title->positionBelow(centerTop(), section_padding.y);
  } else {
    // The left-hand title is indented by 3% of the width, 30 for a section 1000 wide; the call
    // after it sets the height.
    title->positionRightOf(leftEdge(), section_width * 0.03f);
    title->positionBelow(topEdge(), section_padding.y);
  }
  // The table starts below the title's reserved height, not its drawn one. With title 40 and
  // padding 10 it begins 50 down, so a table of 300 ends at 350 and leaves 10 of the 360 free.
  table->positionBelow(centerTop(), title_height + section_padding.y);
}
