#pragma once

#include "engine/core/node.h"
#include "engine/core/progress_target.h"
#include "engine/core/ref.h"

namespace engine {

class Sprite;

// A bar that shows part of a sprite: timer bars, experience bars. The midpoint is where the bar
// grows from (0..1 in each axis) and the change rate says which axes it grows along, so (0, 0)
// with (1, 0) fills from the left edge rightwards.
class ProgressTimer : public Node, public ProgressTarget {
 public:
  enum class Type { BAR };

  // Null when sprite is null.
  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);

  void setType(Type type) { type_ = type;
    touchDrawing();
  }
  Type getType() const { return type_; }
  // Clamped to 0..100.
  void setPercentage(float percentage) override;
  float getPercentage() const override { return percentage_; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return changeRate_; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }

  // The shown part of the sprite, as fractions of its size: (minX, minY, width, height).
  Rect getVisibleFraction() const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ProgressTimer() = default;

 private:
  RefPtr<Sprite> sprite_;
  Type type_ = Type::BAR;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
};

}  // namespace engine
