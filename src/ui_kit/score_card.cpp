/*
 * Builds a timed card with a line of text that fades away as its time runs out. The base popup
 * owns the lifetime and removes the card; the constructor gives it a start function that runs the
 * fade beside that countdown.
 */
#include "ui_kit/score_card.h"

#include <algorithm>

#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"

ScoreCard* ScoreCard::create(const engine::Size& size, const engine::Vec2& position,
                             const std::function<void()>& on_exit, const std::string& text,
                             float lifetime, float fade) {
  auto* card = new ScoreCard(lifetime, fade);
  if (!engine::autoreleaseIfInitialised(card, card->init_self_destroying(size, position)))
    return nullptr;
  // Exit callback and text are added only once the base has initialised, as the text box is
  // measured from the finished panel.
  card->set_function_on_exit(on_exit);
  card->create_text_box(text);
  return card;
}

ScoreCard::ScoreCard(float life, float fade_time)
    : SelfDestroyingPopup(
          [life, fade_time](SelfDestroyingPopup* card) {
            // The lambda captures the parameters, since the base is constructed before the fade
            // member exists. With life 5 and fade 2 it waits 3 and fades for 2, ending as the
            // lifetime does; a fade longer than the life starts at once.
            card->runAction(engine::Sequence::create(
                engine::DelayTime::create(std::max(0.0f, life - fade_time)),
                engine::FadeOut::create(fade_time)));
          },
          life, "scoreCardBG", true),
      fade(fade_time) {}

void ScoreCard::create_text_box(const std::string& text) {
  const engine::Size panel = getContentSize();
  text_label = engine::Label::createWithTTF(
      text, AssetManager::get_instance()->font(), static_cast<float>(font_size()),
      engine::Size(panel.width * 0.8f, panel.height * 0.8f), engine::TextHAlignment::CENTER,
      engine::TextVAlignment::CENTER);
  // Without a label the card is still shown, and get_text() stays null.
  if (text_label == nullptr) return;
  text_label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("scoreCardText"), 255));
  // With wrapping off, a long text shrinks into the 80% area instead of breaking into more lines.
  text_label->enableWrap(false);
  text_label->setOverflow(engine::Label::Overflow::SHRINK);
  add_node(text_label);
}
