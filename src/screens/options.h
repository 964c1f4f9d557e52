#pragma once

#include <functional>

#include "ui_kit/my_layer_refreshable.h"

namespace engine::ui {
class PageView;
}

namespace game {

// The settings pages the player swipes through: volumes and theme, display switches, actions
// (tutorial, resets and, for the developer's account, developer tools), layout sliders and the
// list of stored preferences. Every control writes its setting at once; settings that change
// this screen's own layout rebuild it on the page the player was on.
class Options : public MyLayerRefreshable {
 public:
  // The developer tools' cloud buttons; the cloud save file sets them. Unset, the buttons say the
  // cloud is not available. They may throw: a missing or damaged file is reported, not raised.
  struct CloudActions {
    static std::function<void()> save;
    static std::function<void()> load;
    static void reset();
  };

  static Options* create();

  void onEnter() override;
  void create_nodes() override;
  // Remembers the page in view and rebuilds on the next action step.
  void refresh() override;
  void on_info_bar_toggle();

  // The page the next build shows (0 is the first).
  void set_page(int page) { remembered_page = page; }
  engine::ui::PageView* get_page_view() const { return page_view; }
  int get_remembered_page() const { return remembered_page; }

  // Whether the online services report the developer's account (only then the developer tools).
  static bool developer_account();
  // Whether this build has the tutorial's level.
  static bool tutorial_available();

 protected:
  Options() : MyLayerRefreshable(false) {}
  bool init() override;

 private:
  void create_pages();
  engine::Node* create_main_page();
  engine::Node* create_checkbox_page();
  engine::Node* create_button_page();
  engine::Node* create_advanced_page();
  engine::Node* create_preference_page();
  void add_table(NodeVector& page, NodeVector& group);
  void add_developer_tools(NodeVector& group);
  void run_cloud_action(const std::function<void()>& action, const char* what);
  void tell(const std::string& text);
  float slider_overhang() const;
  // Rebuilds now, on the remembered page.
  void rebuild();

  engine::ui::PageView* page_view = nullptr;
  int remembered_page = 0;
};

}  // namespace game

// The desktop program has its command-line options under the plain name; the screen keeps the
// game's own name inside the game's namespace so the two can never be mixed up or linked together.
using OptionsScreen = game::Options;
