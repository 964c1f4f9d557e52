/*
 * Wraps an engine label in a node and drives its letter sprites one at a time. Text and layout
 * changes go through to the label and then copy its size to the node, while the letter methods
 * address sprites by index. Group animations clone one action for each letter, either all at once
 * or staggered over a duration, and attach any closing callback or removal to a single letter. The
 * clones run on the letters, so stopping the node's own actions doesn't stop them;
 * stopActionsOnAllSprites() does.
 */
#include "ui_kit/label_animated.h"

#include <algorithm>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/core/sprite.h"
#include "engine/platform/log.h"

LabelAnimated* LabelAnimated::createWithTTF(const std::string& text, const std::string& font,
                                            float size, const engine::Size& dimensions,
                                            engine::TextHAlignment h_alignment,
                                            engine::TextVAlignment v_alignment) {
  engine::Label* label =
      engine::Label::createWithTTF(text, font, size, dimensions, h_alignment, v_alignment);
  auto* result = new LabelAnimated();
  // A null label from the engine is passed on unchecked because init_with() rejects it, which
  // turns a font failure into a null result.
  return engine::autoreleaseIfInitialised(result, result->init_with(label));
}

LabelAnimated* LabelAnimated::createWithBMFont(const std::string& font, const std::string& text,
                                               engine::TextHAlignment h_alignment,
                                               int max_line_width,
                                               const engine::Vec2& image_offset) {
  engine::Label* label =
      engine::Label::createWithBMFont(font, text, h_alignment, max_line_width, image_offset);
  auto* result = new LabelAnimated();
  return engine::autoreleaseIfInitialised(result, result->init_with(label));
}

bool LabelAnimated::init_with(engine::Label* label) {
  if (label == nullptr || !engine::Node::init()) return false;
  label_ = label;
  // With the inner label's corner on this node's origin, the copied content size covers exactly
  // the area of the text.
  label_->setAnchorPoint(engine::Vec2::ZERO);
  label_->setPosition(engine::Vec2::ZERO);
  addChild(label_);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Cascading lets a fade or tint of this node reach the label below it.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  sync_size();
  return true;
}

// Every setter that can change the text's extent must end with this call, or the node would be
// scaled and placed by its old size.
void LabelAnimated::sync_size() { engine::Node::setContentSize(label_->getContentSize()); }

void LabelAnimated::setString(const std::string& text) {
  label_->setString(text);
  sync_size();
}

void LabelAnimated::setDimensions(float width, float height) {
  label_->setDimensions(width, height);
  sync_size();
}

void LabelAnimated::setOverflow(engine::Label::Overflow overflow) {
  label_->setOverflow(overflow);
  sync_size();
}

void LabelAnimated::setAlignment(engine::TextHAlignment h, engine::TextVAlignment v) {
  label_->setAlignment(h, v);
  sync_size();
}

// Counting stops at the first index without a sprite, so the result can differ from
// getStringLength(). Index loops over letters should use this count.
int LabelAnimated::numLetters() const {
  int count = 0;
  while (label_->getLetter(count) != nullptr) ++count;
  return count;
}

void LabelAnimated::setCharScale(int index, float scale) {
  // A bad index is logged and ignored, so letter() is never dereferenced when it would be null.
  if (index < 0 || index >= numLetters()) {
    engine::log("LabelAnimated - Could not set character sprite scale, index out of bounds");
    return;
  }
  letter(index)->setScale(scale);
}

void LabelAnimated::setCharOpacity(int index, float opacity) {
  if (index < 0 || index >= numLetters()) {
    engine::log("LabelAnimated - Could not set character sprite opacity, index out of bounds");
    return;
  }
  // Not-a-number counts as transparent rather than an undefined conversion.
  const float clamped = opacity >= 0 ? std::min(opacity, 255.0f) : 0.0f;
  // The clamp above keeps the value within 0 to 255, so the cast can't overflow: 300 becomes 255
  // and -5 becomes 0.
  letter(index)->setOpacity(static_cast<std::uint8_t>(clamped));
}

void LabelAnimated::setCharRotation(int index, float rotation) {
  if (index < 0 || index >= numLetters()) {
    engine::log("LabelAnimated - Could not set character sprite rotation, index out of bounds");
    return;
  }
  letter(index)->setRotation(rotation);
}

void LabelAnimated::setAllCharsScale(float scale) {
  for (int i = 0, n = numLetters(); i < n; ++i) setCharScale(i, scale);
}

void LabelAnimated::setAllCharsOpacity(float opacity) {
  for (int i = 0, n = numLetters(); i < n; ++i) setCharOpacity(i, opacity);
}

void LabelAnimated::setAllCharsRotation(float rotation) {
  for (int i = 0, n = numLetters(); i < n; ++i) setCharRotation(i, rotation);
}

// The offset is in the label's own units, before this node's scale, and it accumulates over
// repeated calls. Callers that want a distance on screen divide it by getScale() first.
void LabelAnimated::offsetAllCharsPositionBy(const engine::Vec2& offset) {
  for (int i = 0, n = numLetters(); i < n; ++i) {
    letter(i)->setPosition(letter(i)->getPosition() + offset);
  }
}

void LabelAnimated::runActionOnSpriteAtIndex(int index, engine::FiniteTimeAction* action) {
  if (index < 0 || index >= numLetters()) {
    engine::log("LabelAnimated::runActionOnSpriteAtIndex - index out of bounds");
    return;
  }
  letter(index)->runAction(action);
}

void LabelAnimated::stopActionsOnAllSprites() {
  for (int i = 0, n = numLetters(); i < n; ++i) letter(i)->stopAllActions();
}

// Builds action, then function, then removal. The callback comes before the removal so that it
// still runs while the label is attached. With neither extra, the action is returned as it came,
// without a sequence around it.
engine::FiniteTimeAction* LabelAnimated::with_extras(engine::FiniteTimeAction* action, bool remove,
                                                     const std::function<void()>& function) {
  std::vector<engine::FiniteTimeAction*> steps{action};
  if (function) steps.push_back(engine::CallFunc::create(function));
  if (remove) {
    steps.push_back(engine::CallFunc::create([this] { removeFromParentAndCleanup(true); }));
  }
  return steps.size() == 1 ? action : engine::Sequence::create(steps);
}

void LabelAnimated::runActionOnAllSprites(engine::FiniteTimeAction* action, bool remove,
                                          const std::function<void()>& function) {
  const int n = numLetters();
  for (int i = 0; i < n; ++i) {
    // An action can drive only one target at a time, so each letter gets its own clone and the one
    // passed in serves as a template.
    engine::FiniteTimeAction* copy = action->clone();
    // The clones start together and last equally long, so one letter is enough to carry the
    // extras, which then run once and not once per letter. With no letters, neither the callback
    // nor the removal happens.
    letter(i)->runAction(i == n - 1 ? with_extras(copy, remove, function) : copy);
  }
}

// Gives every letter a clone behind a delay that grows by one step per letter. The whole effect
// lasts duration plus the length of the action.
void LabelAnimated::run_staggered(engine::FiniteTimeAction* action, float duration, bool remove,
                                  const std::function<void()>& function, bool reverse) {
  const int n = numLetters();
  // Two letters are the minimum because the step divides by n - 1. Below that nothing is run,
  // including the callback and the removal.
  if (n < 2) {
    engine::log(reverse ? "LabelAnimated - runActionOnAllSpritesSequentiallyReverse() requires at "
                          "least 2 children to operate"
                        : "LabelAnimated - runActionOnAllSpritesSequentially() requires at least "
                          "2 children to operate");
    return;
  }
  // Five letters over 0.8 seconds give a step of 0.2, so the delays are 0, 0.2, 0.4, 0.6 and 0.8.
  const float step = duration / static_cast<float>(n - 1);
  // This is the index with the longest delay, hence the last to finish: index 0 in reverse, n - 1
  // otherwise. The extras must hang on it, or a removal would cut off letters still moving.
  const int last = reverse ? 0 : n - 1;
  for (int i = 0; i < n; ++i) {
    const int order = reverse ? n - 1 - i : i;
    engine::FiniteTimeAction* copy = action->clone();
    if (i == last) copy = with_extras(copy, remove, function);
    letter(i)->runAction(engine::Sequence::create(engine::DelayTime::create(step * order), copy));
  }
}

void LabelAnimated::runActionOnAllSpritesSequentially(engine::FiniteTimeAction* action,
                                                      float duration, bool remove,
                                                      const std::function<void()>& function) {
  run_staggered(action, duration, remove, function, false);
}

void LabelAnimated::runActionOnAllSpritesSequentiallyReverse(
    engine::FiniteTimeAction* action, float duration, bool remove,
    const std::function<void()>& function) {
  run_staggered(action, duration, remove, function, true);
}
