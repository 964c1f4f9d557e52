#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/node.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// The row of dots under a page view: one dot per page, the current page's dot in its own colour.
// The row is centred on the indicator's position.
class PageIndicator : public Node {
 public:
  static PageIndicator* create();
  bool init() override;

  void setPageCount(int count);
  int getPageCount() const { return static_cast<int>(dots_.size()); }
  // Clamped to the pages there are.
  void setSelectedIndex(int index);
  int getSelectedIndex() const { return selected_; }

  // The gap between neighbouring dots, edge to edge.
  void setSpaceBetweenDots(float space);
  float getSpaceBetweenDots() const { return space_; }
  // A dot's diameter.
  void setDotSize(float diameter);
  float getDotSize() const { return dotSize_; }
  void setDotColor(const Color3B& color);
  const Color3B& getDotColor() const { return dotColor_; }
  void setSelectedDotColor(const Color3B& color);
  const Color3B& getSelectedDotColor() const { return selectedColor_; }
  void setDotOpacity(std::uint8_t opacity);
  void setSelectedDotOpacity(std::uint8_t opacity);

  const std::vector<Sprite*>& getDots() const { return dots_; }
  // Drawn over the dot of the selected page.
  Sprite* getSelectedDot() const { return selectedDot_; }

 protected:
  PageIndicator() = default;

 private:
  Sprite* makeDot() const;
  void relayout();

  std::vector<Sprite*> dots_;  // children
  Sprite* selectedDot_ = nullptr;
  int selected_ = 0;
  float space_ = 8.f;
  float dotSize_ = 10.f;
  Color3B dotColor_{150, 150, 150};
  Color3B selectedColor_{255, 255, 255};
  std::uint8_t dotOpacity_ = 255;
  std::uint8_t selectedOpacity_ = 255;
};

}  // namespace engine::ui
