/*
 * Sends touches to buttons in a scene and checks what comes out: the phases and clicks a listener
 * hears, the picture shown, the zoom, the touch area and the title. Most tests follow one path:
 * create a button, add it to the scene, attach a TouchLog, send touches at scene points and
 * compare the log or the button's state. Tests that loop over cases remove their buttons at the
 * end of each round, so that a leftover cannot take the next round's touches. Zoom checks run
 * frames between touches because the scale changes over time.
 */
#include "engine/ui/button.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/input/event.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "widget_fixture.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::TouchEventType;

namespace {

using Phases = std::vector<TouchEventType>;
constexpr TouchEventType B = TouchEventType::Began;
constexpr TouchEventType M = TouchEventType::Moved;
constexpr TouchEventType E = TouchEventType::Ended;
constexpr TouchEventType C = TouchEventType::Canceled;

class ButtonTest : public WidgetFixture {
 protected:
  // A 100 x 40 button centred at (216, 384): x 166..266, y 364..404.
  Button* addButton(const Vec2& at = Vec2(216, 384)) {
    Button* b = Button::create(pictures_.rect("normal", 100, 40, 0x3070c0),
                               pictures_.rect("pressed", 100, 40, 0x204080),
                               pictures_.rect("disabled", 100, 40, 0x808080));
    b->setPosition(at);
    scene_->addChild(b);
    return b;
  }
};

// One touch and what the listener should hear of it. The last point serves twice, as the final
// move and as the release, so a path of one point is a plain tap without a Moved.
struct PressCase {
  const char* name;
  std::vector<Vec2> path;  // began, moves..., ended at the last point
  Phases phases;
  int clicks;
};

// The button covers x 166..266 and y 364..404. A finger at x 300 is outside, so releasing there
// cancels, while coming back to (220, 390) before the release still clicks. The corner (266, 404)
// counts as inside. A touch that begins at x 160 is never the button's, even when it slides onto
// it.
TEST_F(ButtonTest, PressCountsOnlyWhenReleasedOnTheButton) {
  const std::vector<PressCase> cases = {
      {"tap inside", {{216, 384}}, {B, E}, 1},
      {"release outside", {{216, 384}, {300, 384}}, {B, M, C}, 0},
      {"out and back in", {{216, 384}, {300, 384}, {220, 390}}, {B, M, M, E}, 1},
      {"release on the edge", {{216, 384}, {266, 404}}, {B, M, E}, 1},
      {"begins outside", {{160, 384}, {216, 384}}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Button* button = addButton();
    TouchLog log;
    log.attach(button);
    touch(TouchPhase::Began, c.path.front());
    for (std::size_t i = 1; i < c.path.size(); ++i) touch(TouchPhase::Moved, c.path[i]);
    touch(TouchPhase::Ended, c.path.back());
    EXPECT_EQ(log.phases, c.phases);
    EXPECT_EQ(log.clicks, c.clicks);
    EXPECT_FALSE(button->isHighlighted());
    button->removeFromParent();
  }
}

TEST_F(ButtonTest, ShowsThePressedPictureOnlyWhileHeldInside) {
  Button* button = addButton();
  EXPECT_EQ(button->getShownLook(), Button::Look::Normal);
  touch(TouchPhase::Began, Vec2(216, 384));
  EXPECT_EQ(button->getShownLook(), Button::Look::Pressed);
  EXPECT_TRUE(button->getPressedRenderer()->isVisible());
  EXPECT_FALSE(button->getNormalRenderer()->isVisible());
  // The finger is still down but far past the right edge at x 266, so the normal look must return
  // before the touch ends.
  touch(TouchPhase::Moved, Vec2(400, 384));
  EXPECT_EQ(button->getShownLook(), Button::Look::Normal);
  EXPECT_TRUE(button->getNormalRenderer()->isVisible());
  touch(TouchPhase::Ended, Vec2(400, 384));
}

// Both switches stop touches, but only setEnabled(false) changes the look; with
// setTouchEnabled(false) the button still shows its normal picture.
TEST_F(ButtonTest, DisabledOrTouchDisabledButtonIgnoresTouches) {
  for (const bool viaEnabled : {true, false}) {
    SCOPED_TRACE(viaEnabled ? "setEnabled(false)" : "setTouchEnabled(false)");
    Button* button = addButton();
    TouchLog log;
    log.attach(button);
    if (viaEnabled)
      button->setEnabled(false);
    else
      button->setTouchEnabled(false);
    tap(Vec2(216, 384));
    EXPECT_TRUE(log.phases.empty());
    EXPECT_EQ(log.clicks, 0);
    EXPECT_EQ(button->getShownLook(), viaEnabled ? Button::Look::Disabled : Button::Look::Normal);
    EXPECT_EQ(button->getDisabledRenderer()->isVisible(), viaEnabled);
    button->removeFromParent();
  }
}

// The listener that heard Began must also hear how the press finished: it gets Canceled, and the
// later release adds neither an Ended nor a click.
TEST_F(ButtonTest, DisablingMidPressCancelsIt) {
  Button* button = addButton();
  TouchLog log;
  log.attach(button);
  touch(TouchPhase::Began, Vec2(216, 384));
  button->setEnabled(false);
  touch(TouchPhase::Ended, Vec2(216, 384));
  EXPECT_EQ(log.phases, (Phases{B, C}));
  EXPECT_EQ(log.clicks, 0);
}

// With no disabled picture to switch to, the normal one stays visible in another colour, and
// enabling the button must bring back plain white.
TEST_F(ButtonTest, DisabledWithoutOwnPictureShowsNormalGreyed) {
  Button* button = Button::create(pictures_.rect("normal", 100, 40, 0x3070c0));
  scene_->addChild(button);
  button->setEnabled(false);
  EXPECT_TRUE(button->getNormalRenderer()->isVisible());
  EXPECT_NE(button->getNormalRenderer()->getColor(), engine::Color3B::WHITE);
  button->setEnabled(true);
  EXPECT_EQ(button->getNormalRenderer()->getColor(), engine::Color3B::WHITE);
}

TEST_F(ButtonTest, PressedZoomGrowsAndReturnsToBaseScale) {
  Button* button = addButton();
  button->setScale(2.0f);  // the game scales buttons; the zoom must not disturb that
  button->setZoomScale(0.1f);
  // The zoom works on the node that holds the pictures, not on the button: the holder goes to 1 +
  // 0.1 = 1.1 while the button keeps its scale of 2.
  engine::Node* pictures = button->getPictureHolder();
  touch(TouchPhase::Began, Vec2(216, 384));
  frames(10);
  EXPECT_FLOAT_EQ(pictures->getScaleX(), 1.1f);
  EXPECT_FLOAT_EQ(pictures->getScaleY(), 1.1f);
  EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
  touch(TouchPhase::Ended, Vec2(216, 384));
  frames(10);
  EXPECT_FLOAT_EQ(pictures->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(pictures->getScaleY(), 1.0f);

  // A quick second press while the first is still springing back returns to the same rest.
  tap(Vec2(216, 384));
  // One frame is too short for the spring back to finish, so the second press starts from a scale
  // between rest and full zoom. Taking that scale as the new rest would leave the pictures
  // slightly too large.
  frames(1);
  tap(Vec2(216, 384));
  frames(10);
  EXPECT_FLOAT_EQ(pictures->getScaleX(), 1.0f);
}

// Here the zoom changes the widget's own scale, as a factor on it: 0.5 x (1 + 0.2) = 0.6, where
// adding 0.2 would give 0.7. The release must return to 0.5, not to 1.
TEST_F(ButtonTest, ZoomOfAPlainWidgetReturnsToItsOwnScale) {
  engine::ui::Widget* widget = engine::ui::Widget::create();
  widget->setContentSize(engine::Size(50, 50));
  widget->setPosition(Vec2(100, 100));
  widget->setScale(0.5f);
  widget->setTouchEnabled(true);
  widget->setZoomScale(0.2f);
  scene_->addChild(widget);
  touch(TouchPhase::Began, Vec2(100, 100));
  frames(10);
  EXPECT_FLOAT_EQ(widget->getScale(), 0.6f);
  touch(TouchPhase::Ended, Vec2(100, 100));
  frames(10);
  EXPECT_FLOAT_EQ(widget->getScale(), 0.5f);
}

TEST_F(ButtonTest, LeavingTheSceneMidPressRestoresTheLookAtOnce) {
  Button* button = addButton();
  button->setZoomScale(0.1f);
  // Keeps the button alive once its parent lets go of it, so that it can still be examined; the
  // release at the end balances this.
  button->retain();
  touch(TouchPhase::Began, Vec2(216, 384));
  frames(10);
  // No frames run between the removal and the checks, so the highlight and the zoom must be reset
  // by the removal itself and not by an animation.
  button->removeFromParent();
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_FLOAT_EQ(button->getPictureHolder()->getScale(), 1.0f);
  touch(TouchPhase::Ended, Vec2(216, 384));
  button->release();
}

TEST_F(ButtonTest, CustomTouchAreaIsCentredOnTheButton) {
  Button* button = addButton();
  button->setCustomTouchArea(2.0f, 3.0f);  // 200 x 120 centred: x 116..316, y 324..444
  // The area is in the button's own coordinates, with the extra size split evenly between opposite
  // sides: x starts at (100 - 200) / 2 = -50 and y at (40 - 120) / 2 = -40.
  const engine::Rect area = button->getTouchArea();
  EXPECT_FLOAT_EQ(area.origin.x, -50);
  EXPECT_FLOAT_EQ(area.origin.y, -40);
  EXPECT_FLOAT_EQ(area.size.width, 200);
  EXPECT_FLOAT_EQ(area.size.height, 120);
  struct Probe {
    Vec2 at;
    bool hits;
  };
  // The first two points lie just inside opposite corners of the enlarged area; the others miss
  // it, one left of x 116 and one above y 444.
  for (const Probe& p : {Probe{{120, 330}, true}, Probe{{310, 440}, true}, Probe{{110, 384}, false},
                         Probe{{216, 450}, false}}) {
    EXPECT_EQ(button->hitTest(p.at), p.hits) << p.at.x << "," << p.at.y;
  }
  TouchLog log;
  log.attach(button);
  // This point is outside the 100 x 40 picture, so the click can only come from the enlarged area.
  tap(Vec2(300, 430));
  EXPECT_EQ(log.clicks, 1);
}

TEST_F(ButtonTest, SwallowingDecidesWhetherTheButtonBehindHearsTheTouch) {
  for (const bool swallow : {true, false}) {
    SCOPED_TRACE(swallow ? "swallowing" : "passing through");
    Button* back = addButton();
    // The front button covers x 176..276 and the back one x 166..266, so the tap at x 220 lies on
    // both. The one added later is asked first.
    Button* front = addButton(Vec2(226, 384));
    front->setSwallowTouches(swallow);
    TouchLog backLog, frontLog;
    backLog.attach(back);
    frontLog.attach(front);
    tap(Vec2(220, 384));
    EXPECT_EQ(frontLog.clicks, 1);
    EXPECT_EQ(backLog.clicks, swallow ? 0 : 1);
    back->removeFromParent();
    front->removeFromParent();
  }
}

TEST_F(ButtonTest, InvisibleButtonIsNotTouched) {
  engine::Node* parent = engine::Node::create();
  scene_->addChild(parent);
  Button* button = Button::create(pictures_.rect("normal", 100, 40, 0x3070c0));
  button->setPosition(Vec2(216, 384));
  parent->addChild(button);
  // Only the parent is hidden; the button's own visible flag is left alone, so the touch check has
  // to take the ancestors into account.
  parent->setVisible(false);
  TouchLog log;
  log.attach(button);
  tap(Vec2(216, 384));
  EXPECT_EQ(log.clicks, 0);
}

// The button leaves the scene while its own click is still being delivered, so the touch code must
// not depend on the scene to keep it alive until the listener returns.
TEST_F(ButtonTest, AListenerMayRemoveTheButtonItPressed) {
  Button* button = addButton();
  int clicks = 0;
  button->addClickEventListener([&](engine::Ref* sender) {
    ++clicks;
    static_cast<Button*>(sender)->removeFromParent();
  });
  tap(Vec2(216, 384));
  frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(scene_->getChildren().empty());
}

// A nine-slice picture takes the new size itself and stays at scale 1, which keeps its borders
// undistorted. A plain picture is scaled to fit instead: 60 / 30 = 2 across and 90 / 30 = 3 up.
TEST_F(ButtonTest, NineSliceButtonTakesTheSizeItIsGiven) {
  Button* button = Button::create(pictures_.rect("panel", 30, 30, 0x40a040));
  button->setScale9Enabled(true);
  button->setCapInsets(engine::Rect(10, 10, 10, 10));
  button->setContentSize(engine::Size(200, 60));
  EXPECT_EQ(button->getContentSize(), engine::Size(200, 60));
  EXPECT_EQ(button->getNormalRenderer()->getContentSize(), engine::Size(200, 60));
  EXPECT_FLOAT_EQ(button->getNormalRenderer()->getScale(), 1.0f);

  Button* plain = Button::create(pictures_.rect("panel", 30, 30, 0x40a040));
  EXPECT_EQ(plain->getContentSize(), engine::Size(30, 30));
  plain->setContentSize(engine::Size(60, 90));
  EXPECT_FLOAT_EQ(plain->getNormalRenderer()->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(plain->getNormalRenderer()->getScaleY(), 3.0f);
}

TEST_F(ButtonTest, PicturesMayBeAtlasFrames) {
  auto& frames = engine::SpriteFrameCache::getInstance();
  auto texture =
      engine::TextureCache::getInstance().addImage(pictures_.rect("atlas", 64, 32, 0x2080f0));
  // The two frames share one 64 x 32 texture, the first on rows 0 to 19 and the second on rows 20
  // to 31. They must be registered before the button is created, which refers to them by name.
  frames.addSpriteFrame(engine::SpriteFrame::create(texture, 0, 0, 40, 20, false, 0, 0, 40, 20),
                        "button-up");
  frames.addSpriteFrame(engine::SpriteFrame::create(texture, 0, 20, 40, 12, false, 0, 0, 40, 12),
                        "button-down");
  Button* button =
      Button::create("button-up", "button-down", "", engine::ui::TextureResType::Plist);
  EXPECT_EQ(button->getContentSize(), engine::Size(40, 20));
  ASSERT_NE(button->getPressedRenderer(), nullptr);
  // The pressed frame is stretched to the button's size.
  EXPECT_FLOAT_EQ(button->getPressedRenderer()->height(), 20);
}

// Creation still returns a button when neither picture can be loaded, but its size is 0 x 0.
TEST_F(ButtonTest, MissingPicturesLeaveAnEmptyButtonThatStillWorks) {
  Button* button = Button::create("no-such-picture.png", "nor-this.png");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getContentSize(), engine::Size(0, 0));
  button->setContentSize(engine::Size(80, 30));  // a size of its own makes it touchable
  button->setPosition(Vec2(216, 384));
  scene_->addChild(button);
  TouchLog log;
  log.attach(button);
  tap(Vec2(216, 384));
  frames(2);
  EXPECT_EQ(log.clicks, 1);
}

TEST_F(ButtonTest, TitleSitsOnThePicturesAndGrowsWithThem) {
  Button* button = addButton();
  std::string font = std::string(TUMBRIX_ASSETS_DIR) + "/font.ttf";
  // The label checks need a font that loads, so a system font stands in when the assets have none.
  if (!std::filesystem::exists(font)) font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  button->setTitleFontName(font);
  button->setTitleFontSize(18);
  button->setTitleText("Play");
  engine::Label* title = button->getTitleLabel();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Play");
  // Being a child of the picture holder makes the title follow the press zoom; (50, 20) is the
  // middle of the 100 x 40 button.
  EXPECT_EQ(title->getParent(), button->getPictureHolder());
  EXPECT_EQ(title->getPosition(), Vec2(50, 20));

  // A font that cannot be loaded removes the label, but the button keeps the text apart from it.
  button->setTitleFontName("no-such-font.ttf");
  EXPECT_EQ(button->getTitleLabel(), nullptr);
  EXPECT_EQ(button->getTitleText(), "Play");
  // The working font goes back first, so that the missing label below is due to the text and not
  // to the font.
  button->setTitleFontName(font);
  button->setTitleText("");
  EXPECT_EQ(button->getTitleLabel(), nullptr);
}

}  // namespace
