/*
 * Fills a screen with sample widgets, or with the banners and panels of a second page. create()
 * makes the layer, and create_nodes() later picks the page and builds its widgets. Most finished
 * widgets pass through add(), which queues them in the inherited nodes list and records them by
 * name in pieces; the two sliding banners attach themselves to the layer and are only recorded.
 * Sizes and places are worked out from layer_size, so that must be set before create_nodes() runs.
 */
#include "gallery_layer.h"

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "progress/achievement_manager.h"
#include "ui_kit/achievement_display.h"
#include "presentation/asset_manager.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/my_slider.h"
#include "ui_kit/pair_box.h"
#include "ui_kit/progress_bar.h"
#include "ui_kit/score_card.h"
#include "ui_kit/section.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/stat_list.h"
#include "presentation/theme.h"
#include "ui_kit/yes_no_popup.h"

namespace {

// Heights and places are fractions of the screen below the info bar, so the gallery fits any
// portrait window.
struct Frame {
  // Turns fractions into a point, with y counted up from the bottom: for w = 400 and h = 700,
  // at(0.25f, 0.1f) gives (100, 70).
  float w, h;
  engine::Vec2 at(float fx, float fy) const { return {w * fx, h * fy}; }
};

}  // namespace

// A failed init() gives up the one reference that new returned and yields null. On success that
// reference goes to the autorelease pool, so a caller must put the layer into a scene or retain
// it.
GalleryLayer* GalleryLayer::create(Page page) {
  auto* layer = new GalleryLayer(page);
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  layer->create_background("background");
  return layer;
}

// A null node is skipped, so a widget that could not be built shows up as a short piece count in
// the gallery test. A full Widgets page has 16 pieces: 1 title, 10 controls, 3 from the lists and
// 2 panels.
void GalleryLayer::add(const std::string& name, engine::Node* node) {
  if (node == nullptr) return;
  nodes.push_back(node);
  pieces.emplace_back(name, node);
}

void GalleryLayer::create_nodes() {
  // pieces holds plain pointers. Without the clear, a second call would add to the first list and
  // leave entries for nodes that may be gone.
  pieces.clear();
  // This page returns before the title is made, so get_title() stays null on it.
  if (page == Page::Panels) {
    add_game_sized_panels();
    return;
  }
  const Frame f{layer_size.width, layer_size.height};
  title = LabelAnimated::createWithTTF("Tumbrix widgets", AssetManager::get_instance()->font(),
                                       static_cast<float>(font_size()));
  if (title != nullptr) {
    title->setTextColor(GET_THEME_COLOR("otherText"));
    title->scaleByHeight(f.h * 0.05f, f.w * 0.9f);
    title->setPosition(f.at(0.5f, 0.955f));
    add("animated title", title);
  }
  add_controls();
  add_lists();
  add_panels();
}

// The rows are placed by hand at 0.885, 0.79, 0.69, 0.595 and 0.525 of the height, and the gaps
// are thin. The progress bar, 0.08 high around 0.595, reaches down to 0.555, while the pair box,
// 0.05 high around 0.525, may reach up to 0.55. Growing one row means moving its neighbours.
void GalleryLayer::add_controls() {
  const Frame f{layer_size.width, layer_size.height};
  MenuButton* play = MenuButton::create("Play");
  MenuButton* locked = MenuButton::create("Locked", "buttonInactive");
  for (MenuButton* b : {play, locked}) b->scaleByHeight(f.h * 0.065f, f.w * 0.42f);
  play->setPosition(f.at(0.26f, 0.885f));
  locked->setPosition(f.at(0.74f, 0.885f));
  add("menu button", play);
  add("inactive menu button", locked);

  const char* names[] = {"Music", "Sound", "Hints"};
  for (int i = 0; i < 3; ++i) {
    // The check boxes are given the addresses of these flags, so the flags must outlive this call.
    // Being static, they are set up once and shared by later galleries too.
    static bool flags[3] = {true, false, true};
    tumbrix::Checkbox* box = tumbrix::Checkbox::createWithLabel(&flags[i], names[i], nullptr);
    box->scaleByHeight(f.h * 0.09f, f.w * 0.25f);
    box->setPosition(f.at(0.2f + 0.3f * static_cast<float>(i), 0.79f));
    add(std::string("check box ") + names[i], box);
  }

  MySlider* volume = MySlider::create("Volume: ", 70, 0, 100, true);
  volume->set_label_postfix("%");
  volume->set_size(engine::Size(f.w * 0.6f, f.h * 0.085f));
  volume->set_padding(f.w * 0.03f, f.h * 0.005f);
  volume->setPosition(f.at(0.5f, 0.69f));
  add("slider", volume);

  ProgressBar* level = ProgressBar::create(0.65f, "Level: ", ProgressBar::FULL_FILLS, 12);
  level->set_size(engine::Size(f.w * 0.8f, f.h * 0.08f));
  level->setPosition(f.at(0.5f, 0.595f));
  add("progress bar", level);

  engine::Label* caption = create_label("Hourly gift", "otherText");
  PairBox* pair = PairBox::create(engine::Sprite::create(SM("reward")), caption, f.w * 0.02f);
  pair->scaleByHeight(f.h * 0.05f, f.w * 0.4f);
  pair->setPosition(f.at(0.25f, 0.525f));
  add("pair box", pair);
  CurrencyDisplay* small = CurrencyDisplay::create(1234);
  CurrencyDisplay* large = CurrencyDisplay::create(987654);
  for (CurrencyDisplay* c : {small, large}) c->scaleByHeight(f.h * 0.04f, f.w * 0.22f);
  small->setPosition(f.at(0.62f, 0.525f));
  large->setPosition(f.at(0.86f, 0.525f));
  add("coin display", small);
  add("large coin display", large);
}

void GalleryLayer::add_lists() {
  const Frame f{layer_size.width, layer_size.height};
  std::vector<StatItem*> items{StatItem::create_title("Statistics"),
                               StatItem::create<int>("Games", 1234),
                               StatItem::create<unsigned long long>("Points", 9876543ULL),
                               StatItem::create<int>("Swaps", 42)};
  StatList* list = StatList::create(items, engine::Size(f.w * 0.45f, f.h * 0.033f),
                                    engine::Vec2(f.w * 0.01f, f.h * 0.003f));
  list->setPosition(f.at(0.26f, 0.42f));
  // Hangs the list by its top edge at 0.48 of the height, level with the section beside it,
  // however tall the rows make it.
  list->positionBelow(f.at(0.26f, 0.48f), 0);
  add("stat list", list);

  NodeVector blocks;
  // Runs from 'a' through 'h', eight sprites, as the upper bound is excluded.
  for (int type = 'a'; type < 'a' + 8; ++type) {
    blocks.push_back(engine::Sprite::create(BLOCK_SPRITE(type)));
  }
  Section* section = Section::create("Blocks", blocks, f.w * 0.45f, f.h * 0.035f, 4,
                                     engine::Vec2(f.w * 0.01f, f.w * 0.01f),
                                     engine::Vec2(f.w * 0.01f, f.h * 0.008f), true);
  section->positionBelow(f.at(0.745f, 0.48f), 0);
  add("section", section);

  Achievement* achievement = AchievementManager::get_instance()->find("Regular");
  if (achievement != nullptr) {
    // Must come before create(), because a banner made for a locked achievement is dimmed. The
    // flag is set directly on the manager's entry, without going through unlock().
    achievement->unlocked = true;
    AchievementDisplay* item = AchievementDisplay::create(achievement);
    item->scaleByHeight(f.h * 0.1f, f.w * 0.96f);
    item->setPosition(f.at(0.5f, 0.235f));
    add("achievement banner", item);
  }
}

void GalleryLayer::add_panels() {
  const Frame f{layer_size.width, layer_size.height};
  // The 1000 is a lifetime in seconds, long enough that the card does not remove itself while the
  // gallery is being looked at.
  ScoreCard* card = ScoreCard::create(engine::Size(f.w * 0.44f, f.h * 0.14f), f.at(0.25f, 0.1f),
                                      nullptr, "Stage 2: 1,250", 1000, 0);
  add("score card", card);
  YesNoPopup* question = YesNoPopup::create(engine::Size(f.w * 0.46f, f.h * 0.4f),
                                            f.at(0.745f, 0.1f), "Are you sure?");
  add("yes/no popup", question);
}

void GalleryLayer::add_game_sized_panels() {
  // Two banners as a pair of unlocks stacks them; they are caught once they have slid in.
  AchievementManager* achievements = AchievementManager::get_instance();
  // Goes up only for achievements that were found, so the numbers passed to the banners run on
  // from 0 without a gap.
  int index = 0;
  for (const char* id : {"Breach", "Exponential"}) {
    Achievement* achievement = achievements->find(id);
    if (achievement == nullptr) continue;
    AchievementDisplay* banner =
        AchievementDisplay::createWithAnimation(achievement, this, index++, nullptr);
    // Built on the screen already; handed to the list only for the checks.
    if (banner != nullptr) pieces.emplace_back(std::string("banner ") + id, banner);
  }
  // The score card at the end of a cleared Puzzle board: lines broken in the text, one empty.
  ScoreCard* card = ScoreCard::create(
      engine::Size(layer_size.width * 0.8f, layer_size.height * 0.35f),
      engine::Vec2(layer_center.x, layer_size.height * 0.42f), nullptr,
      "Remaining Blocks Bonus: 12,480\nTotal Swaps Bonus: 3,120\nNumber of types Bonus: "
      "2,808\nPerfect Score!\n\nIncreasing stage :)",
      1000, 0);
  add("stage score card", card);
  // The question of a checked menu button.
  YesNoPopup* question = YesNoPopup::create(
      layer_size * 0.5f, engine::Vec2(layer_center.x, layer_size.height * 0.13f), "Are you sure?");
  add("yes/no popup", question);
}
