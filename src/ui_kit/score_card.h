#pragma once

#include <functional>
#include <string>

#include "ui_kit/self_destroying_popup.h"

namespace engine {
class Label;
}

// The card that shows a stage's score between stages: fully visible, then fading out over its
// last seconds.
class ScoreCard : public SelfDestroyingPopup {
 public:
  static ScoreCard* create(const engine::Size& size, const engine::Vec2& position,
                           const std::function<void()>& on_exit, const std::string& text,
                           float lifetime, float fade);

  engine::Label* get_text() const { return text_label; }

 protected:
  ScoreCard(float lifetime, float fade);
  void create_text_box(const std::string& text);

 private:
  float fade;
  engine::Label* text_label = nullptr;
};
