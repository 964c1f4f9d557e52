#pragma once

#include <cstdint>

#include "engine/core/node.h"

// The base of every widget of the game. A widget keeps its own position, size, anchor, padding and
// margin and lays its children out from them; the engine node that carries it never moves or
// scales, so children are placed directly in the parent's space around the stored position.
class MyNode : public engine::Node {
 public:
  using engine::Node::setPosition;
  using engine::Node::setScale;

  const engine::Vec2& getPosition() const override { return position_; }
  void setPosition(const engine::Vec2& position) override;
  void setPositionX(float x) override;
  void setPositionY(float y) override;
  const engine::Vec2& getAnchorPoint() const override { return anchor_; }
  void setAnchorPoint(const engine::Vec2& anchor) override { anchor_ = anchor; }
  const engine::Size& getContentSize() const override { return content_size_; }
  void setContentSize(const engine::Size& size) override { content_size_ = size; }
  engine::Rect getBoundingBox() const override;

  // The size follows the content size times the factor; the padding follows the size.
  void setScale(float scale) override;
  void setScaleX(float scale) override;
  void setScaleY(float scale) override;
  float getScale() const override { return scale_x_; }
  float getScaleX() const override { return scale_x_; }
  float getScaleY() const override { return scale_y_; }

  // Children fade and move, not the carrier (whose geometry is only logical).
  void setOpacity(std::uint8_t opacity) override;
  engine::Action* runAction(engine::Action* action) override;

  // Sizes and scales the children from the stored size and padding.
  virtual void update_size() = 0;
  // Places the children around the stored position.
  virtual void update_position() = 0;
  // Widgets whose content size follows their children compute it here.
  virtual void update_content_size() {}

  // Gives the widget a displayed size directly, then lays it out again.
  void set_size(const engine::Size& size);
  const engine::Size& get_size() const { return size_; }
  engine::Size get_full_size() const;
  void set_padding(float x, float y);
  void set_padding_x(float x);
  void set_padding_y(float y);
  void set_margin(float x, float y);
  void set_margin_x(float x) { margin_.x = x; }
  void set_margin_y(float y) { margin_.y = y; }
  float get_padding_x() const { return padding_.x; }
  float get_padding_y() const { return padding_.y; }
  float get_margin_x() const { return margin_.x; }
  float get_margin_y() const { return margin_.y; }

 protected:
  MyNode();

  engine::Vec2 position_;
  engine::Size size_{1, 1};
  engine::Size content_size_{1, 1};
  engine::Vec2 padding_;
  engine::Vec2 margin_;
  engine::Vec2 anchor_{0.5f, 0.5f};
  float scale_x_ = 1;
  float scale_y_ = 1;
};
