/*
 * Builds a node around one animated label and reuses that label for each word. The theme font's
 * file name decides between a bitmap and a TrueType label when the node is created; each update
 * then stops the running animation, sets the text, size and place for the turn, and starts the
 * fly-in again.
 */
#include "level/congratulate_label.h"

#include <algorithm>
#include <string>

#include "scoring/turn.h"
#include "presentation/asset_manager.h"
#include "ui_kit/label_animated.h"
#include "presentation/theme.h"

CongratulateLabel* CongratulateLabel::create(engine::Node* parent) {
  auto* congratulation = new CongratulateLabel();
  const bool initialised = congratulation->init() && congratulation->init_label();
  congratulation = engine::autoreleaseIfInitialised(congratulation, initialised);
  if (congratulation && parent) parent->addChild(congratulation, 10);
  return congratulation;
}

bool CongratulateLabel::init_label() {
  const std::string& font = AssetManager::get_instance()->congrats_font();
  // The length test comes first because size() - 3 would wrap around for a name shorter than three
  // characters.
  const bool bitmap = font.size() >= 3 && font.compare(font.size() - 3, 3, "fnt") == 0;
  if (bitmap) {
    // Bitmap fonts carry their own look: no outline or shadow.
    label = LabelAnimated::createWithBMFont(font, " ", engine::TextHAlignment::CENTER);
  } else {
    label = LabelAnimated::createWithTTF(" ", font, 3.0f * static_cast<float>(font_size()),
                                         engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                         engine::TextVAlignment::CENTER);
    if (label) {
      Theme* theme = ACTIVE_THEME();
      engine::Label* text = label->get_label();
      text->setTextColor(GET_THEME_COLOR("congratLabel"));
      text->enableOutline(GET_THEME_COLOR("congratLabelOutline"),
                          theme->get_value<int>("congratulateLabelOutlineSize"));
      const float shadow = static_cast<float>(theme->get_value<int>("congratulateLabelShadowSize"));
      // The y axis points up, so a shadow size of 4 becomes an offset of -4 and falls below the
      // text.
      text->enableShadow(GET_THEME_COLOR("congratLabelShadow"), engine::Size(0, -shadow), 2);
    }
  }
  if (!label) return false;
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(label);
  return true;
}

void CongratulateLabel::update(const Turn& turn, const engine::Vec2& position,
                               const engine::Size& size, float distance) const {
  label->stopActionsOnAllSprites();
  std::string text = ACTIVE_THEME()->get_value<std::string>(turn.combo->text_key);
  // Tier 2 appends "!!"; the max keeps a negative tier from turning into a huge count in the cast.
  text.append(static_cast<size_t>(std::max(turn.special_tier, 0)), '!');
  label->setString(text);
  const float percentage = ACTIVE_THEME()->get_value<float>("congratulateLabelBaseSizePercentage");
  // The theme value is a percentage: a label_height of 1, a height of 200 and a value of 50 ask
  // for 100.
  label->scaleByHeight(turn.combo->label_height * size.height * percentage * 0.01f, size.width);
  label->setPosition(position);
  label->animateInFlyInFromTop(1.0f, distance, 0.0f);
}
