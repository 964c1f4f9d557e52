/*
 * Draws a bar, its fill and a ball, and turns a touch position into a whole-number percent. A
 * press arrives through the onPress hooks that Widget calls; slideTo converts the point with
 * percentAt, stores it through setPercent and then notifies the listeners. placeBall derives the
 * ball's position and the fill from percent_ and maxPercent_, so code that changes either has to
 * call it afterwards. init must create ballHolder_ before ball pictures are loaded, because they
 * hang under it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/progress_timer.h"
#include "engine/core/sprite.h"

namespace engine::ui {

namespace {
constexpr int kProgressZ = 1;
constexpr int kBallZ = 2;
}  // namespace

Slider* Slider::create() {
  auto* slider = new Slider();
  return autoreleaseIfInitialised(slider, slider->init());
}

Slider* Slider::create(const std::string& bar, const std::string& progress, const std::string& ball,
                       TextureResType type) {
  Slider* slider = create();
  if (slider == nullptr) return nullptr;
  slider->loadBarTexture(bar, type);
  slider->loadProgressBarTexture(progress, type);
  slider->loadSlidBallTextures(ball, "", "", type);
  return slider;
}

bool Slider::init() {
  if (!Widget::init()) return false;
  ballHolder_ = addPictureHolder(this, kBallZ);
  setTouchEnabled(true);
  return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
  bar_.load(this, name, type, false, Rect::ZERO, 0);
  Widget::setContentSize(bar_.size);
  layoutParts();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
  if (progress_ != nullptr) progress_->removeFromParent();
  progress_ = nullptr;
  if (name.empty()) return;
  Sprite* sprite = type == TextureResType::Plist ? Sprite::createWithSpriteFrameName(name)
                                                 : Sprite::create(name);
  progress_ = ProgressTimer::create(sprite);
  if (progress_ == nullptr) return;
  progress_->setType(ProgressTimer::Type::BAR);
  progress_->setMidpoint(Vec2(0, 0.5f));
  progress_->setBarChangeRate(Vec2(1, 0));
  progress_->setAnchorPoint(Vec2(0.5f, 0.5f));
  addChild(progress_, kProgressZ);
  layoutParts();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
  ballNormal_.load(ballHolder_, normal, type, false, Rect::ZERO, 0);
  ballPressed_.load(ballHolder_, pressed, type, false, Rect::ZERO, 1);
  ballDisabled_.load(ballHolder_, disabled, type, false, Rect::ZERO, 2);
  const Size& ball = ballNormal_.size;
  ballHolder_->setContentSize(ball);
  // Pressed and disabled pictures take the normal one's size, so the ball keeps its size when the
  // look changes: a 50 wide pressed picture on a 40 wide ball is scaled by 0.8.
  for (WidgetPicture* p : {&ballNormal_, &ballPressed_, &ballDisabled_}) p->fit(ball, false);
  onPressStateChanged();
  placeBall();
}

void Slider::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutParts();
}

void Slider::layoutParts() {
  if (ballHolder_ == nullptr) return;
  const Size& s = getContentSize();
  bar_.fit(s, false);
  if (progress_ != nullptr) {
    const Size own = progress_->getContentSize();
    progress_->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
    progress_->setScaleX(own.width > 0 ? s.width / own.width : 1.f);
    progress_->setScaleY(own.height > 0 ? s.height / own.height : 1.f);
  }
  placeBall();
}

void Slider::placeBall() {
  const Size& s = getContentSize();
  // Percent 25 of 100 on a 200 wide bar gives 0.25: ball at x 50, fill at 25. A maximum of 0 would
  // divide by zero, so it counts as the left end.
  const float fraction = maxPercent_ > 0 ? static_cast<float>(percent_) / maxPercent_ : 0.f;
  if (ballHolder_ != nullptr) ballHolder_->setPosition(Vec2(s.width * fraction, s.height * 0.5f));
  if (progress_ != nullptr) progress_->setPercentage(fraction * 100.f);
}

void Slider::setMaxPercent(int maxPercent) {
  maxPercent_ = std::max(0, maxPercent);
  percent_ = std::clamp(percent_, 0, maxPercent_);
  placeBall();
}

void Slider::setPercent(int percent) {
  percent_ = std::clamp(percent, 0, maxPercent_);
  placeBall();
}

void Slider::addEventListener(const EventListener& listener) {
  if (listener) listeners_.push_back(listener);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
  if (hasCustomTouchArea()) return Widget::hitTest(worldPoint);
  const Vec2 local = convertToNodeSpace(worldPoint);
  if (getTouchArea().containsPoint(local)) return true;
  // The holder is a direct child, so its bounding box is in the slider's own space, as local is.
  return ballHolder_ != nullptr && ballHolder_->getBoundingBox().containsPoint(local);
}

int Slider::percentAt(const Vec2& worldPoint) const {
  const float w = getContentSize().width;
  if (w <= 0 || maxPercent_ == 0) return 0;
  // A finger past either end is held to that end. With width 200 and maximum 10, x 47 gives 0.235,
  // and 2.35 rounds to 2.
  const float fraction = std::clamp(convertToNodeSpace(worldPoint).x / w, 0.f, 1.f);
  return static_cast<int>(std::lround(fraction * maxPercent_));
}

void Slider::slideTo(const Vec2& worldPoint) {
  const int next = percentAt(worldPoint);
  if (next == percent_) return;
  setPercent(next);
  notify(EventType::PercentChanged);
}

void Slider::notify(EventType type) {
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(this, type);
}

bool Slider::onPressBegan(const Vec2& worldPoint) {
  setHighlighted(true);
  notifyTouchListeners(TouchEventType::Began);
  // Listeners hear the ball go down before the jump to the finger is reported as PercentChanged.
  notify(EventType::SlideBallDown);
  slideTo(worldPoint);
  return false;
}

bool Slider::onPressMoved(const Vec2& worldPoint) {
  slideTo(worldPoint);
  notifyTouchListeners(TouchEventType::Moved);
  // A sideways slide belongs to the slider: a page view around it must not turn instead. An
  // upright drag is left to an enclosing list.
  const Vec2 moved = worldPoint - getTouchBeganPosition();
  // True makes deliver release the enclosing watchers. A move of (12, 5) claims the touch, (12,
  // 15) does not, and exactly 10 sideways is not enough.
  return std::fabs(moved.x) > kSlideSlop && std::fabs(moved.x) >= std::fabs(moved.y);
}

bool Slider::onPressEnded(const Vec2& worldPoint) {
  // The release point may differ from the last move, so the value is settled before SlideBallUp.
  // Unlike in the base, Ended is reported wherever the finger lifts, and click listeners are not
  // called.
  slideTo(worldPoint);
  setHighlighted(false);
  notifyTouchListeners(TouchEventType::Ended);
  notify(EventType::SlideBallUp);
  return false;
}

// The percent reached so far stays; the value from before the press is not restored.
void Slider::onPressCanceled(const Vec2&) {
  setHighlighted(false);
  notifyTouchListeners(TouchEventType::Canceled);
  notify(EventType::SlideBallCancel);
}

void Slider::onPressStateChanged() {
  const bool disabled = !isEnabled();
  // The ball may have a disabled picture of its own; the bar and the fill have none, so they are
  // greyed by tint.
  showPictureForLook(ballNormal_, &ballPressed_, ballDisabled_, disabled, isHighlighted());
  const Color3B barColor = disabled ? kDisabledPictureTint : Color3B::WHITE;
  if (bar_.node != nullptr) bar_.node->setColor(barColor);
  if (progress_ != nullptr) progress_->setColor(barColor);
}

}  // namespace engine::ui
