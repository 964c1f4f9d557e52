#include "level/congratulate_label.h"

#include <algorithm>
#include <string>

#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "scoring/turn.h"
#include "ui/asset_manager.h"
#include "ui/theme.h"

CongratulateLabel* CongratulateLabel::create(engine::Node* parent) {
  auto* congratulation = new CongratulateLabel();
  if (!congratulation->init() || !congratulation->init_label()) {
    delete congratulation;
    return nullptr;
  }
  congratulation->autorelease();
  if (parent) parent->addChild(congratulation, 10);
  return congratulation;
}

bool CongratulateLabel::init_label() {
  const std::string& font = AssetManager::get_instance()->congrats_font();
  const bool bitmap = font.size() >= 3 && font.compare(font.size() - 3, 3, "fnt") == 0;
  if (bitmap) {
    label = engine::Label::createWithBMFont(font, " ", engine::TextHAlignment::CENTER);
  } else {
    label = engine::Label::createWithTTF(" ", font, 3.0f * static_cast<float>(font_size()),
                                         engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                         engine::TextVAlignment::CENTER);
    if (label) {
      Theme* theme = ACTIVE_THEME();
      label->setTextColor(GET_THEME_COLOR("congratLabel"));
      label->enableOutline(GET_THEME_COLOR("congratLabelOutline"),
                           theme->get_value<int>("congratulateLabelOutlineSize"));
      label->enableShadow(
          GET_THEME_COLOR("congratLabelShadow"),
          engine::Size(0,
                       -static_cast<float>(theme->get_value<int>("congratulateLabelShadowSize"))),
          2);
    }
  }
  if (!label) return false;
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(label);
  return true;
}

void CongratulateLabel::update(const Turn& turn, const engine::Vec2& position,
                               const engine::Size& size, float distance) const {
  for (int i = 0; i < label->getStringLength(); ++i) {
    if (engine::Sprite* letter = label->getLetter(i)) letter->stopAllActions();
  }
  std::string text = ACTIVE_THEME()->get_value<std::string>(turn.combo->text_key);
  text.append(static_cast<size_t>(std::max(turn.special_tier, 0)), '!');
  label->setString(text);
  const float percentage = ACTIVE_THEME()->get_value<float>("congratulateLabelBaseSizePercentage");
  label->scaleByHeight(turn.combo->label_height * size.height * percentage * 0.01f, size.width);
  label->setPosition(position);
  fly_in_from_top(1.0f, distance, 0.0f);
}

void CongratulateLabel::fly_in_from_top(float stay, float distance, float delay) const {
  const int n = label->getStringLength();
  if (n == 0) return;
  const float scale = label->getScaleY() > 0 ? label->getScaleY() : 1.0f;
  const float rise = distance / scale;
  const float step = std::min(stay / static_cast<float>(n), 0.25f);
  for (int i = 0; i < n; ++i) {
    engine::Sprite* letter = label->getLetter(i);
    if (!letter) continue;
    letter->setOpacity(0);
    letter->setPositionY(letter->getPositionY() + rise);
    letter->runAction(engine::Sequence::create(
        engine::DelayTime::create(step * static_cast<float>(i) + delay),
        engine::Spawn::create(engine::FadeIn::create(0.3f),
                              engine::EaseExponentialOut::create(
                                  engine::MoveBy::create(step, engine::Vec2(0, -rise)))),
        engine::DelayTime::create(stay + 0.2f), engine::FadeOut::create(0.5f)));
  }
}
