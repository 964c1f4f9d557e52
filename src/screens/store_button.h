#pragma once

#include <string>

#include "ui_kit/my_node.h"

namespace engine {
class Label;
}
class Scale9Button;

// The base of everything the store sells: a stretchable panel with the item's name on it. An
// owned item is dimmed and lets touches through, so it can no longer be bought.
class StoreButton : public MyNode {
 public:
  // The store's own panel picture, whose corners the theme describes.
  static constexpr const char* kStorePicture = "storeButton";

  // Marks the item owned.
  void activate();
  bool is_owned() const { return owned; }

  Scale9Button* get_panel() const { return panel; }
  engine::Label* get_name_label() const { return name_label; }

 protected:
  StoreButton() = default;
  // Builds a panel of the picture with its corners from the theme, and the name label.
  bool init_store_button(const std::string& name, const std::string& picture_key);
  static Scale9Button* create_panel(const std::string& picture_key);
  static engine::Label* create_button_label(const std::string& text);
  // Gives a panel its displayed size with its corners in the picture's own proportions: the
  // nine-slice is cut at the picture's height and the whole scaled to fit, so a small panel has
  // small round corners instead of squeezed ones.
  static void fit_panel(Scale9Button* panel, float width, float height);

  Scale9Button* panel = nullptr;
  engine::Label* name_label = nullptr;
  bool owned = false;
};
