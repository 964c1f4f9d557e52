/*
 * Wraps a label at a width and decides once, during creation, whether it stands alone or inside a
 * scroll view. The label's height after scaling and wrapping makes the choice, and a null
 * scroll_view records it for update_position().
 */
#include "ui_kit/auto_size_text_box.h"

#include "engine/core/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "ui_kit/layer_functions.h"
#include "presentation/theme.h"

AutoSizeTextBox* AutoSizeTextBox::create(const std::string& text, float width, float height,
                                         bool shrink, float line_height, NodeVector* out) {
  engine::Label* label = create_label(text);
  if (label == nullptr) return nullptr;
  auto* box = new AutoSizeTextBox();
  if (!engine::autoreleaseIfInitialised(
          box, box->init_with(label, width, height, shrink, line_height))) {
    return nullptr;
  }
  if (out != nullptr) out->push_back(box);
  return box;
}

bool AutoSizeTextBox::init_with(engine::Label* text_label, float width, float height, bool shrink,
                                float line_height) {
  if (!MyNode::init()) return false;
  label = text_label;
  // In the theme's text colour, like every other text box, so it reads on the theme's panels.
  label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  if (line_height > 0) {
    // Three lines at a line_height of 20 ask for a height of 60. This comes before the wrapping,
    // whose width depends on the scale.
    label->scaleByHeight(line_height * static_cast<float>(label->getStringNumLines()));
  }
  // Dimensions are in unscaled units: at scale 0.5, a width of 300 is set as 600 and shows as 300.
  // Height 0 leaves the height to the text.
  label->setDimensions(width / label->getScale(), 0);
  if (height >= label->height()) {
    if (shrink) label->setOverflow(engine::Label::Overflow::SHRINK);
    addChild(label);
    content_size_ = label->size();
  } else {
    scroll_view = create_scroll_view(width, height, label->height());
    scroll_view->getInnerContainer()->addChild(label);
    addChild(scroll_view);
    content_size_ = engine::Size(width, height);
  }
  size_ = content_size_;
  return true;
}

void AutoSizeTextBox::update_position() {
  if (scroll_view == nullptr) {
    label->setPosition(position_);
    return;
  }
  scroll_view->positionBelow(centerTop(), 0);
  // The label is a child of the inner container, so it is placed in that container's coordinates
  // and not at position_.
  label->positionRightOf(0.0f, 0);
  label->positionBelow(scroll_view->getInnerContainerSize().height, 0);
}
