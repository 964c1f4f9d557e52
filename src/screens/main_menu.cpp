#include "screens/main_menu.h"

#include "board/random_generator.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/core/label.h"
#include "flow/scene_manager.h"
#include "flow/screen_factories.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "persistence/save_manager.h"
#include "persistence/scrambling.h"
#include "platform/google_play_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "progress/user_manager.h"
#include "screens/hourly_reward.h"
#include "screens/tip_manager.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/tip_text.h"

MainMenu* MainMenu::create() {
  auto* menu = new MainMenu();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool MainMenu::init() {
  if (!MyLayerRefreshable::init()) return false;
  create_background("background");
  create_gpg_buttons();
  scheduleUpdate();
  AudioManager::play_music("main", true);
  return true;
}

void MainMenu::create_gpg_buttons() {
  const float height = layer_size.height * 0.05f;
  MenuButton* leaderboards = MenuButton::createWithVoidFunction(
      [] { GooglePlayManager::get_instance()->show_leaderboard(); }, "", "gpgLeaderboards");
  MenuButton* achievements = MenuButton::createWithVoidFunction(
      [] { GooglePlayManager::get_instance()->show_achievements(); }, "", "gpgAchievements");
  MenuButton* controller = nullptr;
  // The online-services screen is a screen of its own; without it the button is left out.
  if (ScreenFactories::google_play) {
    controller = MenuButton::createWithLayerCallback(ScreenFactories::google_play, "", "gpg");
  }
  engine::Node* above = nullptr;
  for (MenuButton* button : {leaderboards, achievements, controller}) {
    if (button == nullptr) continue;
    button->scaleByHeight(height);
    if (above == nullptr) {
      button->positionBelow(engine::Vec2(right - margin.x - button->width() / 2, top), margin.y);
    } else {
      button->positionBelow(above, padding.y);
    }
    addChild(button, 1);
    above = button;
  }
}

void MainMenu::add_screen_button(const char* text, const std::function<MyLayer*()>& factory) {
  // A screen the game does not have gets no button, rather than a button that does nothing.
  if (!factory) return;
  MenuButton::createWithLayerCallback(factory, text, "button", &nodes);
}

void MainMenu::create_nodes() {
  if (SaveManager::check_for_save()) {
    MenuButton::createWithVoidFunction([] { SceneManager::level_scene_load(); }, "CONTINUE",
                                       "button", &nodes);
  }
  if (ScreenFactories::mode_select) {
    add_screen_button("PLAY", ScreenFactories::mode_select);
  } else {
    // Until the game has its mode selection, "PLAY" starts a Standard game over the menu.
    MenuButton::createWithVoidFunction(
        [] {
          if (Level* level = LevelFactory::create_level(1, LevelData(), LevelBools())) {
            SceneManager::push_scene(level);
          }
        },
        "PLAY", "button", &nodes);
  }
  add_screen_button("STATS", ScreenFactories::statistics);
  add_screen_button("STORE", ScreenFactories::store);
  add_screen_button("OPTIONS", ScreenFactories::options);
  nodes.scale_uniform(engine::Size(layer_size.width * 0.5f, layer_size.height * 0.7f), padding.y,
                      engine::Size(margin.x, margin.y), static_cast<int>(nodes.size()) + 1);
  nodes.position_vertical(layer_size, padding.y);
}

void MainMenu::onEnter() {
  MyLayerRefreshable::onEnter();
  create_tip_text();
  gift_countdown = 0;
}

void MainMenu::create_tip_text() {
  if (tip_text != nullptr) tip_text->removeFromParentAndCleanup(true);
  tip_text = TipText::create("", 10, nullptr, TipManager::get_instance()->get_tips());
  if (tip_text == nullptr) return;
  // Room for four lines: the longest tips wrap to four in the wider theme fonts, and a fourth
  // line would otherwise be cut off at the bottom of the window.
  tip_text->set_values(layer_size.width * 0.9f, layer_size.height * 0.14f,
                       layer_size.height * 0.03f);
  // The theme's text colour, so the line reads on the menu's background.
  if (tip_text->get_label()) tip_text->get_label()->setTextColor(GET_THEME_COLOR("otherText"));
  tip_text->set_vertical_align(ScrollableTextBox::BOTTOM);
  tip_text->set_horizontal_align(ScrollableTextBox::MIDDLE);
  tip_text->set_fit_to_box(true);
  tip_text->positionAbove(centerBottom(), margin.y * 2);
  addChild(tip_text);
}

void MainMenu::update(float dt) {
  MyLayerRefreshable::update(dt);
  gift_countdown -= dt;
  if (gift_countdown > 0) return;
  gift_countdown = kGiftCheckInterval;
  check_for_gift();
}

HourlyReward* MainMenu::get_gift() const {
  return dynamic_cast<HourlyReward*>(getChildByTag(kGiftTag));
}

void MainMenu::check_for_gift() {
  const long long now = time_in_seconds();
  const long long last = UserManager::get_last_reward_time();
  // A clock set back before the last gift gives nothing until it passes that time again.
  if (now - last < kGiftWaitSeconds) return;
  if (getChildByTag(kGiftTag) != nullptr || nodes.empty()) return;
  const int amount = RandomGenerator::RAND.random_around_value(1000, 25);
  HourlyReward* parcel = HourlyReward::create([this](HourlyReward* p) { gift_opened(p); }, amount);
  if (parcel == nullptr) return;
  engine::Node* first = nodes[0];
  parcel->scaleByHeight(first->height());
  parcel->positionAbove(first, padding.y);
  NodeVector column{parcel};
  for (engine::Node* node : nodes) column.push_back(node);
  nodes = column;
  addChild(parcel, kGiftZOrder, kGiftTag);
  slide_column(-parcel->height() / 2);
}

void MainMenu::gift_opened(HourlyReward* parcel) {
  // By identity: a rebuild since the parcel appeared may have put a button first.
  NodeVector column;
  bool found = false;
  for (engine::Node* node : nodes) {
    if (node == parcel) {
      found = true;
    } else {
      column.push_back(node);
    }
  }
  nodes = column;
  if (found && !nodes.empty()) slide_column(nodes[0]->height() / 2);
}

void MainMenu::slide_column(float dy) {
  for (engine::Node* node : nodes) {
    node->setPosition(node->getPosition() + engine::Vec2(0, dy));
    // The pictures start where they were and ease to the new place.
    for (engine::Node* child : node->getChildren()) {
      child->setPosition(child->getPosition() - engine::Vec2(0, dy));
    }
    node->runAction(engine::EaseBackOut::create(engine::MoveBy::create(0.5f, engine::Vec2(0, dy))));
  }
}
