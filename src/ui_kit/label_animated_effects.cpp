// The named animations of LabelAnimated: each is a recipe over the letter sprites.
#include <algorithm>

#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "ui_kit/label_animated.h"

namespace {

engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }

// Takes 0.4 seconds in total and ends at scale 1, whatever scale the letter started from.
engine::Sequence* swell() {
  return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f),
                                  engine::ScaleTo::create(0.2f, 1.0f));
}

}  // namespace

// Stacks the letters on the first one's x and slides them out to their places over t seconds while
// they fade in. The first letter stays put and opaque, and serves as the cover they emerge from.
void LabelAnimated::animateInRevealFromLeft(float t) {
  const int n = numLetters();
  if (n == 0) return;
  setAllCharsOpacity(0);
  engine::Sprite* first = letter(0);
  first->setOpacity(255);
  const int z = first->getLocalZOrder();
  // Raising the first letter draws it over the others while they share its x. Its old order is
  // captured by value, because the callback that restores it runs after this method has returned.
  if (engine::Node* parent = first->getParent()) parent->reorderChild(first, z + 10);
  first->runAction(engine::Sequence::create(engine::DelayTime::create(t),
                                            engine::CallFuncN::create([z](engine::Node* node) {
                                              // The letter may have been detached by the time the
                                              // delay ends.
                                              if (node->getParent() != nullptr)
                                                node->getParent()->reorderChild(node, z);
                                            })));
  const float start_x = first->getPositionX();
  for (int i = 1; i < n; ++i) {
    engine::Sprite* l = letter(i);
    // The laid-out position has to be read before the x is overwritten, since it is the target of
    // the move.
    const engine::Vec2 place = l->getPosition();
    l->setPositionX(start_x);
    l->runAction(
        engine::Spawn::create(engine::EaseExponentialOut::create(engine::MoveTo::create(t, place)),
                              engine::EaseExponentialOut::create(engine::FadeIn::create(t))));
  }
}

void LabelAnimated::animateInSwell(float d) {
  // Starting from zero makes each letter invisible until its own turn in the stagger comes.
  setAllCharsScale(0);
  animateSwell(d);
}

// The last letter settles 0.4 seconds after d, so a d of 0.2 takes 0.6 seconds in all.
void LabelAnimated::animateSwell(float d) { runActionOnAllSpritesSequentially(swell(), d); }

void LabelAnimated::animateInFlyInFromTop(float a, float b, float c) {
  const float s = getScale();
  // Letters move in the label's unscaled space, so distances are divided by the scale: 100 on
  // screen at scale 0.5 is 200 here. The move below undoes exactly this offset.
  offsetAllCharsPositionBy(engine::Vec2(0, b / s));
  // At least one character is assumed so that an empty string can't cause a division by zero.
  const int characters = std::max(1, getStringLength());
  // This serves both as each letter's travel time and as the spread of the stagger. With a of 2,
  // twenty characters give 0.1, while four would give 0.5 and are capped at 0.25.
  const float m = std::min(a / static_cast<float>(characters), 0.25f);
  runActionOnAllSpritesSequentially(
      engine::Sequence::create(
          engine::DelayTime::create(c), engine::FadeIn::create(0.3f),
          engine::EaseExponentialOut::create(engine::MoveBy::create(m, engine::Vec2(0, -b / s))),
          engine::DelayTime::create(a + 0.2f), engine::FadeOut::create(0.5f)),
      m);
}

void LabelAnimated::animateInFlyInFromLeft(float d) {
  // A full visible width, converted to label units, is the distance each letter starts to the left
  // and then travels back.
  const float shift = visible().width / getScale();
  offsetAllCharsPositionBy(engine::Vec2(-shift, 0));
  runActionOnAllSpritesSequentially(
      engine::EaseExponentialOut::create(engine::MoveBy::create(1, engine::Vec2(shift, 0))), d);
}

void LabelAnimated::animateInFlyInFromRight(float d) {
  const float shift = visible().width / getScale();
  offsetAllCharsPositionBy(engine::Vec2(shift, 0));
  // Here the last letter starts first, the opposite of the entry from the left.
  runActionOnAllSpritesSequentiallyReverse(
      engine::EaseExponentialOut::create(engine::MoveBy::create(1, engine::Vec2(-shift, 0))), d);
}

void LabelAnimated::animateInFlyInFromBottom(float d) {
  const float shift = visible().height / getScale();
  offsetAllCharsPositionBy(engine::Vec2(0, -shift));
  runActionOnAllSpritesSequentially(
      engine::EaseExponentialOut::create(engine::MoveBy::create(1, engine::Vec2(0, shift))), d);
}

// The parameters are the stagger a, the drop height b on screen and the wait c before each letter
// falls.
void LabelAnimated::animateInDropFromTop(float a, float b, float c) {
  const float s = getScale();
  offsetAllCharsPositionBy(engine::Vec2(0, b / s));
  runActionOnAllSpritesSequentially(
      engine::Sequence::create(
          engine::DelayTime::create(c),
          engine::EaseBounceOut::create(engine::MoveBy::create(1, engine::Vec2(0, -b / s)))),
      a);
}

void LabelAnimated::animateInTypewriter(float d) {
  setAllCharsScale(0);
  // A scale action of zero length makes each letter pop to full size at once when its delay ends.
  runActionOnAllSpritesSequentially(engine::ScaleTo::create(0, 1), d);
}

void LabelAnimated::animateJump(float total, float height) {
  const int n = numLetters();
  // A lone letter gets a step of 0, which avoids dividing by n - 1 and still lets it jump.
  const float step = n > 1 ? total / static_cast<float>(n - 1) : 0.0f;
  for (int i = 0; i < n; ++i) {
    engine::Sprite* l = letter(i);
    // The jump targets the letter's own position, so it lands where it began. That target differs
    // per letter, which is why a single shared action can't be cloned here.
    l->runAction(
        engine::Sequence::create(engine::DelayTime::create(step * static_cast<float>(i)),
                                 engine::JumpTo::create(0.5f, l->getPosition(), height, 1)));
  }
}

void LabelAnimated::animateStretchElastic(float a, float b, float c) {
  const float quarter = getContentSize().width * 0.25f;
  for (int i = 0, n = numLetters(); i < n; ++i) {
    engine::Sprite* l = letter(i);
    const engine::Vec2 place = l->getPosition();
    l->runAction(engine::Sequence::create(
        engine::MoveTo::create(a, engine::Vec2((place.x - quarter) * c, place.y)),
        engine::EaseElasticOut::create(engine::MoveTo::create(b, place), 0.3f)));
  }
}

void LabelAnimated::animateInSpin(float t, float turns) {
  setAllCharsOpacity(0);
  const float middle = getContentSize().width * 0.5f;
  for (int i = 0, n = numLetters(); i < n; ++i) {
    engine::Sprite* l = letter(i);
    const engine::Vec2 place = l->getPosition();
    l->setPositionX(middle);
    l->runAction(engine::Spawn::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(t, place)),
        engine::EaseSineOut::create(engine::RotateBy::create(t, -360 * turns)),
        engine::FadeIn::create(t)));
  }
  // The node turns the opposite way to its letters by the same angle, time and easing, so the
  // turns cancel out and the letters stay upright as the row spins.
  engine::Node::runAction(engine::EaseSineOut::create(engine::RotateBy::create(t, 360 * turns)));
}

void LabelAnimated::animateRainbow(float d) {
  const engine::Color3B colours[] = {{255, 0, 0}, {255, 153, 51}, {255, 255, 0},  {0, 255, 0},
                                     {0, 0, 255}, {102, 0, 204},  {255, 51, 255}, {255, 255, 255}};
  std::vector<engine::FiniteTimeAction*> tints;
  for (const engine::Color3B& colour : colours)
    tints.push_back(engine::TintTo::create(0.2f, colour));
  // Eight tints of 0.2 seconds take 1.6 seconds per letter and finish on white, whatever the text
  // colour was before.
  runActionOnAllSpritesSequentially(engine::Sequence::create(tints), d);
}

void LabelAnimated::animateTwoColorFlash(float a, const engine::Color3B& first,
                                         const engine::Color3B& second, float delay) {
  // The time of one tint is a divided by the length: a of 1 with ten characters gives 0.1 seconds
  // per colour. The letters are left in the second colour.
  const float k = static_cast<float>(std::max(1, getStringLength()));
  runActionOnAllSpritesSequentially(engine::Sequence::create(engine::DelayTime::create(delay),
                                                             engine::TintTo::create(a / k, first),
                                                             engine::TintTo::create(a / k, second)),
                                    a);
}

// Sweeps the letters across in three legs: fast to near the centre, a slow drift with a swell,
// then fast out. With a width of 1000 at scale 1, g is 50 and a pass is 975, so the offset runs
// from -1000 to -25, 25 and 1000.
void LabelAnimated::flyPastAndRemove() {
  const float s = getScale();
  const float width = visible().width;
  const float g = width * 0.05f / s;
  offsetAllCharsPositionBy(engine::Vec2(-width / s, 0));
  auto* pass = [&] {
    // Taking off half of g per pass centres the slow drift on the letter's laid-out position.
    return engine::EaseExponentialInOut::create(
        engine::MoveBy::create(0.5f, engine::Vec2(width / s - g / 2, 0)));
  }();
  runActionOnAllSpritesSequentiallyReverse(
      engine::Sequence::create(
          pass,
          engine::Spawn::create(engine::MoveBy::create(0.9f, engine::Vec2(g, 0)),
                                engine::Sequence::create(engine::ScaleTo::create(0.45f, 1.5f),
                                                         engine::ScaleTo::create(0.45f, 1.0f))),
          pass->clone()),
      0.7f);
}
