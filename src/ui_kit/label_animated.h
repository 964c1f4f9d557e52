#pragma once

#include <functional>
#include <string>

#include "engine/core/label.h"
#include "engine/core/node.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

// Text whose letters move, fade, spin and change colour one by one: the coin balance swelling,
// combo words flying in, titles revealing from the left. The text itself is an engine label laid
// at this node's origin, so the node measures, scales and places like any label.
class LabelAnimated : public engine::Node {
 public:
  // The creators and the letter operations keep camelCase names like the engine label this one
  // stands in for; the game's own additions are snake_case.
  // Null when the font file does not exist or cannot be set up.
  static LabelAnimated* createWithTTF(
      const std::string& text, const std::string& font, float size,
      const engine::Size& dimensions = engine::Size::ZERO,
      engine::TextHAlignment h_alignment = engine::TextHAlignment::LEFT,
      engine::TextVAlignment v_alignment = engine::TextVAlignment::TOP);
  // Null when the bitmap font cannot be loaded.
  static LabelAnimated* createWithBMFont(
      const std::string& font, const std::string& text,
      engine::TextHAlignment h_alignment = engine::TextHAlignment::LEFT, int max_line_width = 0,
      const engine::Vec2& image_offset = engine::Vec2::ZERO);

  engine::Label* get_label() const { return label_; }
  // Label settings that change the text's size; the node's size follows.
  void setString(const std::string& text);
  const std::string& getString() const { return label_->getString(); }
  void setTextColor(const engine::Color4B& color) { label_->setTextColor(color); }
  void setDimensions(float width, float height);
  void setOverflow(engine::Label::Overflow overflow);
  void setAlignment(engine::TextHAlignment h, engine::TextVAlignment v);
  int getStringLength() const { return label_->getStringLength(); }
  int getStringNumLines() const { return label_->getStringNumLines(); }

  // The letter sprites, counted up from index 0 until one is missing.
  int numLetters() const;
  engine::Sprite* letter(int index) const { return label_->getLetter(index); }

  void setCharScale(int index, float scale);
  void setCharOpacity(int index, float opacity);
  void setCharRotation(int index, float rotation);
  void setAllCharsScale(float scale);
  void setAllCharsOpacity(float opacity);
  void setAllCharsRotation(float rotation);
  void offsetAllCharsPositionBy(const engine::Vec2& offset);

  void runActionOnSpriteAtIndex(int index, engine::FiniteTimeAction* action);
  void stopActionsOnAllSprites();
  void runActionOnAllSprites(engine::FiniteTimeAction* action, bool remove = false,
                             const std::function<void()>& function = nullptr);
  // Letter i starts duration / (n - 1) x i seconds after the first.
  void runActionOnAllSpritesSequentially(engine::FiniteTimeAction* action, float duration,
                                         bool remove = false,
                                         const std::function<void()>& function = nullptr);
  // The same from the last letter to the first.
  void runActionOnAllSpritesSequentiallyReverse(engine::FiniteTimeAction* action, float duration,
                                                bool remove = false,
                                                const std::function<void()>& function = nullptr);

  void animateInRevealFromLeft(float t);
  void animateInSwell(float d);
  void animateSwell(float d);
  void animateInFlyInFromTop(float a, float b, float c);
  void animateInFlyInFromLeft(float d);
  void animateInFlyInFromRight(float d);
  void animateInFlyInFromBottom(float d);
  void animateInDropFromTop(float a, float b, float c);
  void animateInTypewriter(float d);
  void animateJump(float total, float height);
  void animateStretchElastic(float a, float b, float c);
  void animateInSpin(float t, float turns);
  void animateRainbow(float d);
  void animateTwoColorFlash(float a, const engine::Color3B& first, const engine::Color3B& second,
                            float delay);
  void flyPastAndRemove();

 protected:
  LabelAnimated() = default;

 private:
  bool init_with(engine::Label* label);
  void sync_size();
  // The last letter's extra steps: the caller's function, then the label's own removal.
  engine::FiniteTimeAction* with_extras(engine::FiniteTimeAction* action, bool remove,
                                        const std::function<void()>& function);
  void run_staggered(engine::FiniteTimeAction* action, float duration, bool remove,
                     const std::function<void()>& function, bool reverse);

  engine::Label* label_ = nullptr;
};
