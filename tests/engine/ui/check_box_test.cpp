#include "engine/ui/check_box.h"

#include <vector>

#include "engine/input/event.h"
#include "widget_fixture.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::ui::CheckBox;

namespace {

class CheckBoxTest : public WidgetFixture {
 protected:
  // A 40 x 40 box centred at (100, 100).
  CheckBox* addBox() {
    CheckBox* box = CheckBox::create(pictures_.rect("box", 40, 40, 0xe0e0e0),
                                     pictures_.rect("mark", 40, 40, 0x20a020));
    box->setPosition(Vec2(100, 100));
    scene_->addChild(box);
    box->addEventListener(
        [this](engine::Ref*, CheckBox::EventType type) { events_.push_back(type); });
    return box;
  }
  std::vector<CheckBox::EventType> events_;
};

constexpr auto kOn = CheckBox::EventType::Selected;
constexpr auto kOff = CheckBox::EventType::Unselected;

TEST_F(CheckBoxTest, EachTapTogglesAndTellsWhichWay) {
  CheckBox* box = addBox();
  EXPECT_FALSE(box->isSelected());
  EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
  tap(Vec2(100, 100));
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(box->getFrontCrossRenderer()->isVisible());
  tap(Vec2(110, 90));
  EXPECT_FALSE(box->isSelected());
  EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
  EXPECT_EQ(events_, (std::vector<CheckBox::EventType>{kOn, kOff}));
}

TEST_F(CheckBoxTest, ReleaseOutsideOrDisabledLeavesItAlone) {
  CheckBox* box = addBox();
  drag({Vec2(100, 100), Vec2(200, 100)});
  EXPECT_FALSE(box->isSelected());
  box->setEnabled(false);
  tap(Vec2(100, 100));
  EXPECT_FALSE(box->isSelected());
  EXPECT_TRUE(events_.empty());
}

TEST_F(CheckBoxTest, SettingTheStateFromCodeIsSilent) {
  CheckBox* box = addBox();
  box->setSelected(true);
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(box->getFrontCrossRenderer()->isVisible());
  tap(Vec2(100, 100));
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(events_, (std::vector<CheckBox::EventType>{kOff}));
}

TEST_F(CheckBoxTest, TouchListenersSeeTheNewStateOnEnded) {
  CheckBox* box = addBox();
  std::vector<bool> seen;
  box->addTouchEventListener([&](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) seen.push_back(box->isSelected());
  });
  tap(Vec2(100, 100));
  tap(Vec2(100, 100));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(CheckBoxTest, ZoomsWhilePressedAndSpringsBack) {
  CheckBox* box = addBox();
  box->setZoomScale(0.5f);
  touch(TouchPhase::Began, Vec2(100, 100));
  frames(6);
  EXPECT_FLOAT_EQ(box->getPictureHolder()->getScale(), 1.5f);
  touch(TouchPhase::Ended, Vec2(100, 100));
  frames(6);
  EXPECT_FLOAT_EQ(box->getPictureHolder()->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
}

}  // namespace
