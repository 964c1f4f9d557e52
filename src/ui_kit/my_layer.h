#pragma once

#include <string>

#include "engine/core/layer.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine
class InfoBar;

// The base of every full screen. It measures the window, takes its margins and paddings from the
// active theme, shows the info bar, draws a background, claims every touch that reaches it and
// handles the back key. Layouts are written against a 1080 x 1920 reference; scale_factor says
// how this window compares.
class MyLayer : public engine::Layer {
 public:
  // A plain screen (the widget gallery and tests build on it).
  static MyLayer* create(bool info_bar_requested = false);

  void onEnter() override;

  // The screen's own edges: a node placed below the top hangs from the bottom of the info bar.
  engine::Vec2 leftTop() const override { return {left, top}; }
  engine::Vec2 centerTop() const override { return {layer_center.x, top}; }
  engine::Vec2 rightTop() const override { return {right, top}; }
  // Where a banner (an unlocked achievement) hangs from: the top of the screen, or on a screen
  // whose top holds what the player must keep seeing, just below that.
  virtual float banner_top() const { return top; }
  engine::Vec2 leftCenter() const override { return {left, layer_center.y}; }
  engine::Vec2 rightCenter() const override { return {right, layer_center.y}; }
  engine::Vec2 leftBottom() const override { return {left, bottom}; }
  engine::Vec2 centerBottom() const override { return {layer_center.x, bottom}; }
  engine::Vec2 rightBottom() const override { return {right, bottom}; }

  void calculate_invariable_sizes();
  void calculate_variable_sizes();
  void enable_touch_listener();
  void recreate_info_bar();
  // Banners of achievements unlocked while no screen could show them appear here.
  void transfer_achievements();
  void create_background(const std::string& key);
  void add_currency(int n);
  void remove_currency(int n);

  // A touch that reached the screen itself ended; screens override.
  virtual void on_touch_ended(engine::Touch* touch, engine::Event* event);
  // The back key: the previous screen unless a screen says otherwise.
  virtual void on_back_key();

  InfoBar* get_info_bar() const { return info_bar; }
  bool is_info_bar_shown() const { return info_bar_shown; }

  engine::Size window_size;
  engine::Vec2 window_center;
  float info_bar_height = 0;
  engine::Size layer_size;
  engine::Vec2 layer_center;
  engine::Vec2 padding;
  engine::Vec2 margin;
  float margin_top = 0;
  float margin_bottom = 0;
  engine::Size inner_size;
  engine::Vec2 scale_factor;
  float left = 0, bottom = 0, right = 0, top = 0;

 protected:
  explicit MyLayer(bool info_bar_requested);
  bool init() override;

  bool info_bar_requested;
  bool info_bar_shown = false;
  InfoBar* info_bar = nullptr;
  std::string background_key;
  engine::Sprite* background = nullptr;

 private:
  static bool info_bar_wanted(bool requested);
};
