#include "modes/tutorial_popup.h"

#include <algorithm>

#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"

namespace {

// How far the text keeps from the panel's sides: the frame of "tutorialPopUpBG" (its margin of
// 4.4 % of the width and its border) ends 6 % in, and the text keeps a little more.
constexpr float kSideShare = 0.07f;

}  // namespace

TutorialPopup* TutorialPopup::create(const std::string& text, const engine::Size& size,
                                     const engine::Vec2& position,
                                     const std::function<void()>& continue_action) {
  auto* popup = new TutorialPopup();
  const bool initialised =
      popup->init() && popup->my_init(size, position) && popup->init_content(text, continue_action);
  return engine::autoreleaseIfInitialised(popup, initialised);
}

bool TutorialPopup::init() {
  if (!engine::Layer::init()) return false;
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

bool TutorialPopup::init_content(const std::string& text,
                                 const std::function<void()>& continue_action) {
  const engine::Size panel = getContentSize();
  const bool has_button = static_cast<bool>(continue_action);
  // A tenth of the width free in all would let large text run into the picture's frame.
  const engine::Size box(panel.width * (1 - 2 * kSideShare),
                         panel.height * (has_button ? 0.6f : 0.8f));
  // The text starts at the player's text size and shrinks only as far as the box needs: a short
  // text grows with a larger setting, a long one takes the largest size its box holds.
  const float start = std::max(1.0f, static_cast<float>(font_size()) * 0.5f * font_factor());
  const std::string& font = AssetManager::get_instance()->font();
  label = engine::Label::createWithTTF(text, font, start, box, engine::TextHAlignment::CENTER,
                                       engine::TextVAlignment::CENTER);
  if (label == nullptr) return false;
  // Some theme fonts space their lines by 1.4 of their size, which costs a long text in a small
  // box a size or two: lines are held to 1.2 of the size (never spread wider than the font's own).
  engine::Label* one_line = engine::Label::createWithTTF("A", font, start);
  if (one_line != nullptr && one_line->getContentSize().height > 0) {
    label->setLineAdvance(std::min(1.0f, 1.2f * start / one_line->getContentSize().height));
  }
  label->setOverflow(engine::Label::Overflow::SHRINK);
  label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  engine::Vec2 centre = get_center();
  if (has_button) centre.y += panel.height * 0.15f;
  label->setPosition(centre);
  addChild(label, 1);
  if (!has_button) return true;

  continue_button =
      MenuButton::createWithVoidFunction(continue_action, "Continue", "tutorialButton");
  if (continue_button == nullptr) return false;
  continue_button->scaleByHeight(panel.height * 0.2f, panel.width);
  continue_button->positionBelow(label->getPosition() - engine::Vec2(0, box.height * 0.5f),
                                 panel.height * 0.05f);
  addChild(continue_button, 1);
  return true;
}
