/*
 * Measures the window, derives a screen's layout from it and routes the back key and touches to
 * overridable methods. init() does the measuring and adds both listeners; onEnter() rebuilds the
 * info bar and shows queued achievement banners each time the screen is entered. info_bar_shown is
 * shared state: it decides how much height the layer keeps and whether currency changes reach the
 * bar.
 */
#include "ui_kit/my_layer.h"

#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "progress/achievement_manager.h"
#include "ui_kit/achievement_display.h"
#include "ui_kit/dynamic_currency_display.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/screen_hooks.h"

MyLayer* MyLayer::create(bool info_bar_requested) {
  auto* layer = new MyLayer(info_bar_requested);
  return engine::autoreleaseIfInitialised(layer, layer->init());
}

MyLayer::MyLayer(bool requested) : info_bar_requested(requested) {}

bool MyLayer::info_bar_wanted(bool requested) {
  return PreferenceManager::get_instance()->get_preference<bool>("InfoBarEnabled") || requested;
}

bool MyLayer::init() {
  if (!engine::Layer::init()) return false;
  // Set first, because calculate_variable_sizes() takes the bar's height off the layer only when
  // the bar is shown.
  info_bar_shown = info_bar_wanted(info_bar_requested);
  calculate_invariable_sizes();
  calculate_variable_sizes();
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) on_back_key();
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      keys, this);
  enable_touch_listener();
  return true;
}

void MyLayer::calculate_invariable_sizes() {
  window_size = engine::Director::getInstance()->getVisibleSize();
  setContentSize(window_size);
  window_center = engine::Vec2(window_size.width * 0.5f, window_size.height * 0.5f);
  info_bar_height = window_size.height * 0.05f;
}

void MyLayer::calculate_variable_sizes() {
  Theme* theme = ACTIVE_THEME();
  auto value = [theme](const char* key) { return theme->get_value<float>(key); };
  // In a 1080 x 1920 window the bar is 96 high, so the layer is 1080 x 1824 with the bar and 1080
  // x 1920 without.
  layer_size = engine::Size(window_size.width,
                            window_size.height - (info_bar_shown ? info_bar_height : 0.0f));
  layer_center = engine::Vec2(layer_size.width * 0.5f, layer_size.height * 0.5f);
  padding = engine::Vec2(value("layerPaddingWPercentage") * layer_size.width,
                         value("layerPaddingHPercentage") * layer_size.height);
  margin = engine::Vec2(value("layerMarginWPercentage") * layer_size.width,
                        value("layerMarginHPercentage") * layer_size.height);
  margin_top = value("layerMarginTopPercentage") * layer_size.height;
  margin_bottom = value("layerMarginBottomPercentage") * layer_size.height;
  inner_size = engine::Size(layer_size.width - 2 * margin.x, layer_size.height - 2 * margin.y);
  // Compares the area inside the margins, not the whole window: with zero margins and the bar
  // shown, 1824 / 1920 gives 0.95 vertically.
  scale_factor = engine::Vec2(inner_size.width / 1080.0f, inner_size.height / 1920.0f);
  left = 0;
  bottom = 0;
  right = layer_size.width;
  top = layer_size.height;
}

void MyLayer::enable_touch_listener() {
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Returning true claims the touch, which is needed for onTouchEnded to follow and for swallowing
  // to keep it from listeners behind.
  listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
    on_touch_ended(touch, event);
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
}

void MyLayer::on_touch_ended(engine::Touch*, engine::Event*) {}

void MyLayer::on_back_key() {
  if (ScreenHooks::go_back) ScreenHooks::go_back();
}

void MyLayer::onEnter() {
  engine::Layer::onEnter();
  recreate_info_bar();
  transfer_achievements();
}

void MyLayer::recreate_info_bar() {
  // The preference may have changed since init() or the last entry; the layout is then
  // recalculated before the bar is built.
  const bool wanted = info_bar_wanted(info_bar_requested);
  if (wanted != info_bar_shown) {
    info_bar_shown = wanted;
    calculate_variable_sizes();
  }
  if (info_bar != nullptr) {
    info_bar->removeFromParentAndCleanup(true);
    info_bar = nullptr;
  }
  if (!info_bar_shown) return;
  info_bar = InfoBar::create();
  if (info_bar == nullptr) return;
  info_bar->set_dimensions(info_bar_height, window_size.width);
  // Hangs from the window's top edge, not the layer's, since the layer's height leaves out the
  // bar's strip.
  info_bar->positionBelow(engine::Vec2(window_center.x, window_size.height), 0);
  addChild(info_bar, 5);
}

void MyLayer::transfer_achievements() {
  auto& queue = AchievementManager::get_instance()->get_popup_queue();
  if (queue.empty()) return;
  AchievementDisplay::forget_waiting_banners();
  int index = 0;
  for (Achievement* achievement : queue) {
    AchievementDisplay::createWithAnimation(achievement, this, index++, nullptr);
  }
  // Emptied so that the next screen entered does not show the same banners again.
  queue.clear();
}

// An earlier background must be removed before this call, as refresh_bg() does, because only the
// newest sprite is remembered.
void MyLayer::create_background(const std::string& key) {
  background_key = key;
  background = engine::Sprite::create(SM(key));
  if (background == nullptr) return;
  background->setPosition(layer_center);
  background->scaleLoose(getBoundingBox().size);
  addChild(background, -1);
}

void MyLayer::add_currency(int n) {
  if (!info_bar_shown || info_bar == nullptr) return;
  info_bar->get_currency_display()->add_currency(n);
  info_bar->refresh();
}

void MyLayer::remove_currency(int n) {
  if (!info_bar_shown || info_bar == nullptr) return;
  info_bar->get_currency_display()->remove_currency(n);
  info_bar->refresh();
}
