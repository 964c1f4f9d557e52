#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui_kit/my_layer_refreshable.h"

class LabelAnimated;

// A screen that shows every widget of the kit at once, for looking at each theme by eye: the
// screens that use the widgets come later, so this is where they are seen together first.
class GalleryLayer : public MyLayerRefreshable {
 public:
  // The widgets at gallery sizes, or the panels and banners at the sizes the game shows them.
  enum class Page { Widgets, Panels };
  static GalleryLayer* create(Page page = Page::Widgets);

  void create_nodes() override;

  // Every piece with a name, for the checks that nothing overlaps or leaves the screen.
  const std::vector<std::pair<std::string, engine::Node*>>& get_pieces() const { return pieces; }
  LabelAnimated* get_title() const { return title; }

 private:
  explicit GalleryLayer(Page page) : MyLayerRefreshable(true), page(page) {}
  void add(const std::string& name, engine::Node* node);
  void add_controls();
  void add_lists();
  void add_panels();
  void add_game_sized_panels();

  Page page;
  std::vector<std::pair<std::string, engine::Node*>> pieces;
  LabelAnimated* title = nullptr;
};
