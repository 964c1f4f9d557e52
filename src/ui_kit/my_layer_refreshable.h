#pragma once

#include "ui_kit/my_layer.h"
#include "ui_kit/node_vector.h"

// A screen whose whole content is thrown away and built again: on entry, after a theme change,
// a purchase or a setting change. Content nodes live in one list so a rebuild leaves nothing
// behind.
class MyLayerRefreshable : public MyLayer {
 public:
  void onEnter() override;

  // Builds the screen's content into the list, sized and placed.
  virtual void create_nodes() = 0;
  virtual void refresh();
  void refresh_bg();
  void clear();
  // Rebuilds on the next action step, not inside the caller: a touch handler of a node that the
  // rebuild destroys may ask for it.
  void refreshWithDelay();

  const NodeVector& get_nodes() const { return nodes; }

 protected:
  explicit MyLayerRefreshable(bool info_bar_requested) : MyLayer(info_bar_requested) {}

  NodeVector nodes;
};
