#include "screens/mode_card.h"

#include <string>
#include <vector>

#include "engine/core/label.h"
#include "modes/mode.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "screens/menu_button_mode.h"
#include "screens/store_button_mode_locked.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/scale9_sprite.h"
#include "ui_kit/scrollable_text_box.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/stat_list.h"

namespace {

// The descriptions write a percent sign doubled, as format strings do; the card shows one.
std::string shown_text(std::string text) {
  for (std::size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1)) {
    text.erase(at, 1);
  }
  return text;
}

}  // namespace

ModeCard* ModeCard::create(const engine::Size& size, const engine::Size& inset_base,
                           const engine::Vec2& position, std::pair<int, Mode*> mode) {
  auto* card = new ModeCard();
  if (!card->init_card(size, inset_base, position, mode)) {
    card->release();
    return nullptr;
  }
  card->autorelease();
  return card;
}

bool ModeCard::init_card(const engine::Size& size, const engine::Size& inset_base,
                         const engine::Vec2& position, std::pair<int, Mode*> entry) {
  if (!Layout::init() || entry.second == nullptr) return false;
  number = entry.first;
  mode = entry.second;
  setContentSize(size);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setPosition(position);

  const engine::Size card(size.width * 0.68f, size.height * 0.73f);
  background = tumbrix::Scale9Sprite::create("modeCardBG");
  if (background == nullptr) return false;
  const float insets = ACTIVE_THEME()->get_value<float>("modeCardInsets");
  background->set_insets(insets * inset_base.width, insets * inset_base.height);
  background->set_size(card);

  const float gap = card.height * 0.03f;
  const float spacing = card.height * 0.02f;
  const engine::Size content_area(card.width * 0.8f, card.height * 0.94f);
  if (!create_nodes(spacing)) return false;
  size_nodes(content_area, spacing, gap);
  // Children live in the card's own space, whose middle is the middle of the card.
  position_nodes(engine::Vec2(size.width * 0.5f, size.height * 0.5f), spacing, gap);
  return true;
}

bool ModeCard::create_nodes(float spacing) {
  Theme* theme = ACTIVE_THEME();
  title = engine::Label::createWithTTF(mode->name, AssetManager::get_instance()->font(),
                                       static_cast<float>(font_size()));
  description = ScrollableTextBox::create(shown_text(mode->description), spacing);
  if (title == nullptr || description == nullptr) return false;
  title->setTextColor(GET_THEME_COLOR("modeCardTitle"));
  if (const int outline = theme->get_value<int>("modeTitleOutlineSize"); outline > 0) {
    title->enableOutline(GET_THEME_COLOR("modeCardTitleOutline"), outline);
  }
  if (const float shadow = theme->get_value<float>("modeTitleShadowSize"); shadow > 0) {
    title->enableShadow(GET_THEME_COLOR("modeCardTitleShadow"), engine::Size(0, -shadow));
  }
  description->get_label()->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("modeCardText"), 255));
  description->set_vertical_align(ScrollableTextBox::TOP);
  description->set_horizontal_align(ScrollableTextBox::MIDDLE);
  description->set_fit_to_box(true);
  if (!create_play_button() || !create_stat_list()) return false;
  addChild(background, -1);
  addChild(title);
  addChild(description);
  addChild(stats);
  return true;
}

bool ModeCard::create_play_button() {
  available = StoreManager::get_instance()->check_mode(number) || HardcoreModes.count(number) > 0;
  // A locked hardcore mode keeps its greyed "Play", which leads to the store.
  if (available) {
    button = MenuButtonMode::create(number, "Play");
  } else {
    button = StoreButtonModeLocked::create(*mode, number, "button");
  }
  if (button == nullptr) return false;
  addChild(button);
  return true;
}

bool ModeCard::create_stat_list() {
  std::vector<StatItem*> items = {
      StatItem::create("Plays: ", UserManager::get_mode_plays(number)),
      StatItem::create_with_string(
          "High Score: ",
          format_with_commas(static_cast<unsigned long long>(UserManager::get_high_score(number)))),
      StatItem::create_with_string(
          "Last Score: ",
          format_with_commas(static_cast<unsigned long long>(UserManager::get_last_score(number)))),
      // Every card has four lines, so the cards look alike when paged through.
      number == 3 || number == 4
          ? StatItem::create("Stage: ", UserManager::get_mode_difficulty(number))
          : StatItem::create_empty(),
  };
  for (StatItem* item : items) {
    if (item == nullptr) return false;
  }
  stats = StatList::create(items);
  return stats != nullptr;
}

void ModeCard::size_nodes(const engine::Size& area, float spacing, float gap) {
  const float h = area.height;
  const float f = PreferenceManager::get_instance()->get_font_size_percentage();
  title_slot_height = 0.1f * h;
  title->scaleByHeight(title_slot_height, 0.75f * area.width);
  const float rest = h - 0.1f * h - 0.2f * h - 2 * spacing;
  const float stats_height = rest * 0.25f * f;
  stats->set_dimensions_and_padding(engine::Size(area.width, stats_height), engine::Vec2(2 * f, 0));
  // The button keeps a second gap above the card's bottom (below); the text gives it up.
  description->set_values(area.width, rest - stats_height - spacing - gap, area.height * 0.03f);
  button->scaleByHeight(0.2f * h, 0.75f * area.width);
}

void ModeCard::position_nodes(const engine::Vec2& position, float spacing, float gap) {
  background->setPosition(position);
  // A long name is held to the width and comes out lower than its slot of a tenth of the
  // content: it is centred in the slot instead of touching the card's drawn border.
  const float slot = title_slot_height;
  const engine::Vec2 slot_top(background->centerTop().x, background->topEdge() - gap);
  title->setPosition(engine::Vec2(slot_top.x, slot_top.y - slot * 0.5f));
  stats->positionBelow(engine::Vec2(slot_top.x, slot_top.y - slot), spacing);
  description->positionBelow(stats->centerBottom(), spacing);
  // The card pictures draw their border inside their box, and the offers of a locked mode and
  // Championship's button fill theirs to the bottom: every button keeps two gaps, so it stays
  // inside the border.
  button->positionAbove(background->centerBottom(), 2 * gap);
}
