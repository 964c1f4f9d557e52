// Spiral moves around a fixed centre.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/node.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/move_log_spiral_to.h"
#include "ui_kit/move_spiral_to.h"

namespace {

constexpr float kTwoPi = static_cast<float>(2 * std::numbers::pi);

engine::Node* node_at(float x, float y) {
  engine::Node* node = engine::Node::create();
  node->setPosition(engine::Vec2(x, y));
  return node;
}

TEST(KitSpiralTest, StartAngleLiesAboveZeroAndUpToAFullTurn) {
  struct Case {
    engine::Vec2 start;
    float theta;
  };
  const engine::Vec2 centre(100, 100);
  for (const Case& c : {Case{{600, 100}, kTwoPi}, Case{{100, 600}, kTwoPi / 4},
                        Case{{-400, 100}, kTwoPi / 2}, Case{{100, -400}, kTwoPi * 0.75f}}) {
    engine::RefPtr<MoveLogSpiralTo> spiral = MoveLogSpiralTo::create(2, centre, 250);
    engine::RefPtr<engine::Node> node = node_at(c.start.x, c.start.y);
    spiral->startWithTarget(node.get());
    EXPECT_NEAR(spiral->get_theta(), c.theta, 1e-5) << c.start.x << "," << c.start.y;
    // 500 from the centre: one full turn to sweep.
    EXPECT_NEAR(spiral->get_total_angle(), kTwoPi, 1e-4);
    // The spiral runs through the start: a x base^theta = 500.
    EXPECT_NEAR(250 * std::pow(spiral->get_base(), prevent_zero(spiral->get_theta())), 500, 1e-2);
  }
  EXPECT_GT(prevent_zero(0), 0);
}

TEST(KitSpiralTest, EachUpdateAddsItsShareOfTheAngle) {
  engine::RefPtr<MoveLogSpiralTo> spiral = MoveLogSpiralTo::create(4, engine::Vec2(0, 0), 100);
  engine::RefPtr<engine::Node> node = node_at(0, 250);
  spiral->startWithTarget(node.get());
  const float start = spiral->get_theta();
  const float total = spiral->get_total_angle();
  // The sweep adds up the progress values it is given, so it depends on how often it is told.
  for (float t : {0.25f, 0.5f, 0.5f}) spiral->update(t);
  EXPECT_NEAR(spiral->get_theta(), start + total * 1.25f / 4, 1e-5);
}

TEST(KitSpiralTest, ScaleEqualToTheDistanceCirclesAtConstantRadius) {
  const engine::Vec2 centre(50, -20);
  engine::RefPtr<MoveLogSpiralTo> spiral = MoveLogSpiralTo::create(1, centre, 300);
  engine::RefPtr<engine::Node> node = node_at(50, 280);
  spiral->startWithTarget(node.get());
  EXPECT_NEAR(spiral->get_base(), 1, 1e-6);
  for (int i = 1; i <= 30; ++i) {
    spiral->update(static_cast<float>(i) / 30);
    EXPECT_NEAR(node->getPosition().distance(centre), 300, 1e-2);
  }
  // A scale of zero leaves it on its circle rather than at a position that is not a number.
  engine::RefPtr<MoveLogSpiralTo> flat = MoveLogSpiralTo::create(1, centre, 0);
  flat->startWithTarget(node.get());
  flat->update(0.5f);
  EXPECT_TRUE(std::isfinite(node->getPositionX()));
  EXPECT_NEAR(node->getPosition().distance(centre), 300, 1e-2);
}

TEST(KitSpiralTest, PlainSpiralStartsOnItsPointAndWindsOutwards) {
  const engine::Vec2 centre(0, 0);
  engine::RefPtr<MoveSpiralTo> spiral = MoveSpiralTo::create(1, centre, 0);
  engine::RefPtr<engine::Node> node = node_at(0, 400);
  spiral->startWithTarget(node.get());
  spiral->update(0.0f);
  EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 400, 1e-3);
  float previous = 400;
  for (int i = 1; i <= 10; ++i) {
    spiral->update(0.1f);
    const float r = node->getPosition().distance(centre);
    EXPECT_GT(r, previous);
    previous = r;
  }
  engine::RefPtr<MoveSpiralTo> copy = spiral->clone();
  EXPECT_FLOAT_EQ(copy->getDuration(), 1);
}

}  // namespace
