/*
 * Drives a check box with simulated touches and direct setter calls, then checks its selected
 * flag, the events it sends and the pictures it shows. A fixture places the box at a known spot
 * and logs its events in order, so a test aims by window coordinates and compares the whole log
 * afterwards. The last test builds its own boxes instead, because it needs some with and some
 * without separate pressed and disabled pictures, and it checks visibility and tint from a table
 * of cases.
 */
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
    // Events are kept in order of arrival, so comparing the whole vector catches an extra event as
    // well as a missing one.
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
  // Off centre but still inside the box, which spans 80 to 120 on both axes.
  tap(Vec2(110, 90));
  EXPECT_FALSE(box->isSelected());
  EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
  EXPECT_EQ(events_, (std::vector<CheckBox::EventType>{kOn, kOff}));
}

TEST_F(CheckBoxTest, ReleaseOutsideOrDisabledLeavesItAlone) {
  CheckBox* box = addBox();
  // The release at x 200 is 80 units past the right edge at 120, so the press must not count as a
  // tap.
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
  // The tap's event stands alone here; had setSelected(true) sent one, kOn would come before it.
  EXPECT_EQ(events_, (std::vector<CheckBox::EventType>{kOff}));
}

TEST_F(CheckBoxTest, TouchListenersSeeTheNewStateOnEnded) {
  CheckBox* box = addBox();
  std::vector<bool> seen;
  box->addTouchEventListener([&](engine::Ref*, engine::ui::TouchEventType type) {
    // The flag is read inside the callback, so it must flip before Ended is delivered; otherwise
    // the two taps would record false, true.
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
  // The zoom scale adds to the resting scale: 1 + 0.5 = 1.5, reached within six frames.
  EXPECT_FLOAT_EQ(box->getPictureHolder()->getScale(), 1.5f);
  touch(TouchPhase::Ended, Vec2(100, 100));
  frames(6);
  EXPECT_FLOAT_EQ(box->getPictureHolder()->getScale(), 1.0f);
  // The inner holder carries the zoom, so the box's own scale is checked separately.
  EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
}

// The picture the box shows at z order z under its holder (box 0, pressed box 1, disabled box 2,
// mark 3, disabled mark 4), or null.
engine::Node* pictureAt(CheckBox* box, int z) {
  for (engine::Node* n : box->getPictureHolder()->getChildren())
    if (n->getLocalZOrder() == z) return n;
  return nullptr;
}

TEST_F(CheckBoxTest, EachStateShowsItsOwnPictureOrTheNormalOneGreyed) {
  constexpr engine::Color3B kWhite = engine::Color3B::WHITE;
  constexpr engine::Color3B kGrey{140, 140, 140};
  struct Case {
    const char* name;
    bool ownPictures;  // pressed and disabled pictures of its own
    bool enabled, selected, held;
    // Expected visibility of box, pressed box, disabled box, mark, disabled mark.
    std::vector<bool> shown;
    engine::Color3B boxColour;
  };
  const Case cases[] = {
      {"plain, off", true, true, false, false, {true, false, false, false, false}, kWhite},
      {"plain, on", true, true, true, false, {true, false, false, true, false}, kWhite},
      {"held", true, true, true, true, {false, true, false, true, false}, kWhite},
      {"disabled, own pictures",
       true,
       false,
       true,
       false,
       {false, false, true, false, true},
       kWhite},
      {"disabled and held", true, false, false, true, {false, false, true, false, false}, kWhite},
      {"disabled, no own pictures",
       false,
       false,
       true,
       false,
       {true, false, false, true, false},
       kGrey},
      {"held, no pressed picture",
       false,
       true,
       false,
       true,
       {true, false, false, false, false},
       kWhite},
  };
  for (const Case& c : cases) {
    CheckBox* box = c.ownPictures ? CheckBox::create(pictures_.rect("box", 40, 40, 0xe0e0e0),
                                                     pictures_.rect("box-held", 40, 40, 0xc0c0c0),
                                                     pictures_.rect("mark", 40, 40, 0x20a020),
                                                     pictures_.rect("box-off", 40, 40, 0x808080),
                                                     pictures_.rect("mark-off", 40, 40, 0x206020))
                                  : CheckBox::create(pictures_.rect("box", 40, 40, 0xe0e0e0),
                                                     pictures_.rect("mark", 40, 40, 0x20a020));
    box->setPosition(Vec2(100, 100));
    scene_->addChild(box);
    box->setSelected(c.selected);
    // The press comes before the enabled flag is applied, so "disabled and held" tests a box that
    // is disabled with the finger already down.
    if (c.held) touch(TouchPhase::Began, Vec2(100, 100));
    box->setEnabled(c.enabled);
    for (int z = 0; z < 5; ++z) {
      engine::Node* picture = pictureAt(box, z);
      if (picture == nullptr) {
        // A box may lack a picture for this slot, which is accepted as long as the case expects
        // nothing to show there.
        EXPECT_FALSE(c.shown[z]) << c.name << ", picture " << z << " missing";
        continue;
      }
      EXPECT_EQ(picture->isVisible(), c.shown[z]) << c.name << ", picture " << z;
    }
    EXPECT_EQ(box->getBackRenderer()->getColor(), c.boxColour) << c.name;
    EXPECT_EQ(box->getFrontCrossRenderer()->getColor(), c.ownPictures ? kWhite : c.boxColour)
        << c.name;
    // The finger is lifted before the box goes, so the next case can begin a new touch at the same
    // spot. The checks are done by now, so a toggle on release does not affect them.
    if (c.held) touch(TouchPhase::Ended, Vec2(100, 100));
    box->removeFromParent();
  }
}

}  // namespace
