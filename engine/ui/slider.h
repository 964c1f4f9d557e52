#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace engine {
class ProgressTimer;
}

namespace engine::ui {

// A bar with a ball the finger drags: a whole-number percent from 0 to a maximum percent (a
// volume from 0 to 100, a board width from 0 to 99 over its minimum). Touching the bar jumps the
// ball there; the ball then follows the finger, also past the ends, until it is lifted anywhere.
// Setting the percent from code is silent; the finger's changes are told as events.
class Slider : public Widget {
 public:
  enum class EventType { PercentChanged, SlideBallDown, SlideBallUp, SlideBallCancel };
  using EventListener = std::function<void(Ref* sender, EventType type)>;

  static Slider* create();
  static Slider* create(const std::string& bar, const std::string& progress,
                        const std::string& ball, TextureResType type = TextureResType::Local);
  bool init() override;

  // The bar decides the slider's size.
  void loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
  // The part of the bar left of the ball, drawn over the bar.
  void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "",
                            TextureResType type = TextureResType::Local);

  // At least 0; the percent is clamped to the new range.
  void setMaxPercent(int maxPercent);
  int getMaxPercent() const { return maxPercent_; }
  // Clamped to 0..maximum.
  void setPercent(int percent);
  int getPercent() const { return percent_; }
  void addEventListener(const EventListener& listener);

  // The bar and the ball (which may stand out above and below the bar) answer touches.
  bool hitTest(const Vec2& worldPoint) const override;
  void setContentSize(const Size& size) override;

  // A sideways move this long keeps the touch from enclosing scroll and page views.
  static constexpr float kSlideSlop = 10.f;

  Node* getBarRenderer() const { return bar_.node; }
  ProgressTimer* getProgressBarRenderer() const { return progress_; }
  Node* getSlidBallRenderer() const { return ballHolder_; }

 protected:
  Slider() = default;
  bool onPressBegan(const Vec2& worldPoint) override;
  bool onPressMoved(const Vec2& worldPoint) override;
  bool onPressEnded(const Vec2& worldPoint) override;
  void onPressCanceled(const Vec2& worldPoint) override;
  void onPressStateChanged() override;
  Node* getZoomTarget() override { return ballHolder_; }

 private:
  int percentAt(const Vec2& worldPoint) const;
  void slideTo(const Vec2& worldPoint);
  void notify(EventType type);
  void layoutParts();
  void placeBall();

  WidgetPicture bar_;
  ProgressTimer* progress_ = nullptr;
  Node* ballHolder_ = nullptr;
  WidgetPicture ballNormal_;
  WidgetPicture ballPressed_;
  WidgetPicture ballDisabled_;
  int maxPercent_ = 100;
  int percent_ = 0;
  std::vector<EventListener> listeners_;
};

}  // namespace engine::ui
