// Geometry of the widget base, node groups and screens against the 1080 x 1920 reference.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/ui/button.h"
#include "kit_fixture.h"
#include "persistence/preference_manager.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace {

// A widget with nothing inside: only the base's own geometry is under test.
class PlainWidget : public MyNode {
 public:
  static PlainWidget* create(float w, float h) {
    auto* widget = new PlainWidget();
    widget->autorelease();
    widget->content_size_ = widget->size_ = engine::Size(w, h);
    return widget;
  }
  void update_size() override { ++sized; }
  void update_position() override { ++placed; }
  int sized = 0;
  int placed = 0;
};

engine::Node* box(float w, float h) {
  engine::Node* node = engine::Node::create();
  node->setContentSize(engine::Size(w, h));
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return node;
}

using KitLayoutTest = KitFixture;

TEST_F(KitLayoutTest, ScreenSizesWithAndWithoutTheInfoBar) {
  struct Case {
    bool bar_enabled;
    bool requested;
    float layer_height, padding_y, margin_bottom, inner_height, scale_y;
  };
  const Case cases[] = {
      {true, false, 1824, 18.24f, 18.24f, 1787.52f, 0.931f},
      {false, false, 1920, 19.2f, 19.2f, 1881.6f, 0.98f},
      {false, true, 1824, 18.24f, 18.24f, 1787.52f, 0.931f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bar " << c.bar_enabled << " requested " << c.requested);
    PreferenceManager::get_instance()->set_preference<bool>("InfoBarEnabled", c.bar_enabled);
    MyLayer* screen = show_screen(c.requested);
    EXPECT_FLOAT_EQ(screen->info_bar_height, 96);
    EXPECT_FLOAT_EQ(screen->layer_size.width, 1080);
    EXPECT_FLOAT_EQ(screen->layer_size.height, c.layer_height);
    EXPECT_FLOAT_EQ(screen->padding.x, 10.8f);
    EXPECT_NEAR(screen->padding.y, c.padding_y, 1e-4);
    EXPECT_NEAR(screen->margin.y, c.padding_y, 1e-4);
    EXPECT_FLOAT_EQ(screen->margin_top, 0);
    EXPECT_NEAR(screen->margin_bottom, c.margin_bottom, 1e-4);
    EXPECT_NEAR(screen->inner_size.width, 1058.4f, 1e-3);
    EXPECT_NEAR(screen->inner_size.height, c.inner_height, 1e-3);
    EXPECT_NEAR(screen->scale_factor.x, 0.98f, 1e-5);
    EXPECT_NEAR(screen->scale_factor.y, c.scale_y, 1e-3);
    EXPECT_EQ(screen->get_info_bar() != nullptr, c.bar_enabled || c.requested);
    // The screen's top is the bar's bottom: a node hung from it stays clear of the bar.
    engine::Node* hung = box(100, 50);
    screen->addChild(hung);
    hung->positionBelow(screen, 0);
    EXPECT_FLOAT_EQ(hung->topEdge(), 0);  // below the bottom edge, as positionBelow means
    hung->positionBelow(screen->centerTop(), 0);
    EXPECT_FLOAT_EQ(hung->topEdge(), c.layer_height);
  }
}

TEST_F(KitLayoutTest, InfoBarFollowsTheSettingOnTheNextEntryAndSitsOnTheWindowTop) {
  MyLayer* screen = layer;
  ASSERT_NE(screen->get_info_bar(), nullptr);
  InfoBar* bar = screen->get_info_bar();
  EXPECT_FLOAT_EQ(bar->topEdge(), 1920);
  EXPECT_FLOAT_EQ(bar->bottomEdge(), 1824);
  EXPECT_FLOAT_EQ(bar->width(), 1080);
  // Everything on the bar stays inside it, back button on the left, coins on the right.
  for (engine::Node* part : bar->getChildren()) {
    EXPECT_GE(part->leftEdge(), -0.01f);
    EXPECT_LE(part->rightEdge(), 1080.01f);
    EXPECT_GE(part->bottomEdge(), 1824 - 0.01f);
    EXPECT_LE(part->topEdge(), 1920.01f);
  }
  EXPECT_LT(bar->get_back_button()->getPositionX(), 540);

  // The player switches the bar off on a screen pushed over this one, then comes back.
  engine::Director* director = engine::Director::getInstance();
  director->pushScene(engine::Scene::create());
  frames(2);
  PreferenceManager::get_instance()->set_preference<bool>("InfoBarEnabled", false);
  director->popScene();
  frames(2);
  EXPECT_EQ(screen->get_info_bar(), nullptr);
  EXPECT_FLOAT_EQ(screen->layer_size.height, 1920);
  EXPECT_FLOAT_EQ(screen->top, 1920);
}

TEST_F(KitLayoutTest, WidgetScaleSetsSizeAndPaddingButNeverTheCarrier) {
  PlainWidget* widget = PlainWidget::create(50, 20);
  widget->setScale(2);
  EXPECT_FLOAT_EQ(widget->get_size().width, 100);
  EXPECT_FLOAT_EQ(widget->get_size().height, 40);
  EXPECT_FLOAT_EQ(widget->get_padding_x(), 5);
  EXPECT_FLOAT_EQ(widget->get_padding_y(), 2);
  EXPECT_EQ(widget->getBoundingBox(), engine::Rect(0, 0, 100, 40));
  EXPECT_EQ(widget->sized, 1);
  widget->setPosition(engine::Vec2(7, 9));
  widget->setPositionX(3);
  EXPECT_EQ(widget->getPosition(), engine::Vec2(3, 9));
  EXPECT_EQ(widget->placed, 2);
  // The engine node that carries it draws at the origin, unscaled.
  EXPECT_EQ(widget->getNodeToParentTransform(), engine::AffineTransform::IDENTITY);
  widget->scaleByHeight(10);
  EXPECT_FLOAT_EQ(widget->get_size().width, 25);
  widget->setScaleX(4);
  EXPECT_FLOAT_EQ(widget->get_size().width, 200);
  EXPECT_FLOAT_EQ(widget->get_size().height, 10);
  EXPECT_FLOAT_EQ(widget->get_padding_x(), 10);
}

TEST_F(KitLayoutTest, GroupsPlaceRightToLeftAndTopToBottom) {
  NodeVector row{box(100, 40), box(50, 40), box(30, 40)};
  row.position_around_point_horizontal(engine::Vec2(500, 300), 10);
  // 180 wide plus two gaps of 10: from 400 to 600, first node rightmost.
  EXPECT_FLOAT_EQ(row[0]->rightEdge(), 600);
  EXPECT_FLOAT_EQ(row[1]->rightEdge(), row[0]->leftEdge() - 10);
  EXPECT_FLOAT_EQ(row[2]->leftEdge(), 400);
  EXPECT_GT(row[0]->getPositionX(), row[1]->getPositionX());

  NodeVector column{box(40, 100), box(40, 60)};
  position_around_point_vertical(column, engine::Vec2(0, 0), 20);
  EXPECT_FLOAT_EQ(column[0]->topEdge(), 90);
  EXPECT_FLOAT_EQ(column[1]->bottomEdge(), -90);

  engine::Node* a = box(60, 10);
  engine::Node* b = box(20, 10);
  position_around_point_horizontal(a, engine::Vec2(100, 0), b, 8);
  EXPECT_FLOAT_EQ(b->leftEdge() - a->rightEdge(), 8);
  EXPECT_FLOAT_EQ((a->leftEdge() + b->rightEdge()) * 0.5f, 100);
}

TEST_F(KitLayoutTest, UniformScalingFillsTheArea) {
  NodeVector nodes{box(100, 50), box(100, 50), box(200, 50), box(100, 25)};
  nodes.scale_uniform(engine::Size(1000, 1000), 10, engine::Size(0, 20));
  // (1000 - 30 - 40) / 4
  for (engine::Node* n : nodes) EXPECT_FLOAT_EQ(n->height(), 232.5f);
  // A width limit wins over the height asked for.
  nodes.scale_uniform(engine::Size(300, 1000), 10, engine::Size(10, 20));
  EXPECT_FLOAT_EQ(nodes[2]->width(), 280);
  EXPECT_LT(nodes[2]->height(), 232.5f);

  NodeVector constant{box(100, 50), box(50, 100)};
  // Fitting 200 wide would make the second 400 high; the slot of 190 wins.
  EXPECT_FLOAT_EQ(constant.scale_constant_height(400, 200, 20, 0, 2), 190);
  EXPECT_FLOAT_EQ(constant[0]->getScale(), 1.9f);
  EXPECT_FLOAT_EQ(constant.largest_height(), 190);
}

}  // namespace
