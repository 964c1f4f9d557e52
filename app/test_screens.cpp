/*
 * Provides a screen that shows on its labels what input reached it, and finds the scene factory
 * for a test name. init builds the labels first and then attaches the listeners and schedules
 * updates, which rewrite the label texts as touches, back keys and frames come in. The labels are
 * thus the output a test can read. Names other than the touch screen's are handed to the other
 * test scene sources in turn.
 */
#include "test_screens.h"

#include <cmath>

#include "engine/core/label.h"
#include "engine/core/layer_color.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/key_value_store.h"
#include "level_test_scenes.h"
#include "screen_test_scenes.h"
#include "settings_test_scenes.h"

namespace {

// Rounds to whole units so the text is stable to compare: (215.6, 500.2) becomes "216,500".
std::string point(const engine::Vec2& p) {
  return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

}  // namespace

// Tells apart where a touch went and how often "Play" was pressed; counts frames so a test can
// see the frame loop stop in the background.
class TouchTestScreen : public engine::LayerColor {
 public:
  // A screen whose init fails is deleted here and gives null; only an initialised one is passed to
  // autorelease.
  static TouchTestScreen* create() {
    auto* screen = new TouchTestScreen();
    if (screen->init()) {
      screen->autorelease();
      return screen;
    }
    delete screen;
    return nullptr;
  }

  bool init() override {
    if (!initWithColor(engine::Color4B(20, 40, 60, 255))) return false;
    play_ = makeLabel("Play", 216, 500);
    status_ = makeLabel("ready", 216, 300);
    frames_ = makeLabel("frames 0", 216, 100);
    clock_ = makeLabel(clockText(), 216, 60);
    // Counts starts in the key-value store without flushing: the program writes it on exit.
    int launches = engine::KeyValueStore::getInstance().addToIntegerForKey("testLaunches", 1);
    engine::Label* launchLabel = makeLabel("launches " + std::to_string(launches), 216, 20);
    engine::Label* secret = makeLabel("Secret", 216, 650);
    // The listeners and update use the label pointers without testing them, so every label is
    // checked before any of those are set up.
    if (!play_ || !status_ || !frames_ || !clock_ || !launchLabel || !secret) return false;
    // Hidden, so that a scripted press of this text meets a label that exists but is not visible.
    secret->setVisible(false);
    keys_ = makeLabel("keys 0", 216, 400);
    if (!keys_) return false;
    listenToPlay();
    listenToScreen();
    listenToKeys();
    scheduleUpdate();
    engine::Audio::getInstance().playMusic("main_music.mp3", true);
    return true;
  }

  void update(float) override {
    frames_->setString("frames " + std::to_string(++frameCount_));
    clock_->setString(clockText());
  }

 private:
  TouchTestScreen() = default;

  static std::string clockText() {
    // Integer division turns nanoseconds into whole milliseconds and drops the rest: 2,999,999
    // becomes 2.
    return "clock " + std::to_string(engine::Clock::nowNanoseconds() / 1'000'000);
  }

  engine::Label* makeLabel(const std::string& text, float x, float y) {
    engine::Label* label = engine::Label::createWithTTF(text, "font.ttf", 32);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(x, y);
    addChild(label, 1);
    return label;
  }

  bool inside(engine::Node* node, engine::Touch* touch) {
    // The bounding box is measured in the parent's coordinates, so the touch is converted to the
    // parent's space and not to the node's own.
    engine::Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->getBoundingBox().containsPoint(local);
  }

  void listenToPlay() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims only touches that begin on the label. Those are swallowed and do not reach the screen
    // listener, while all others are let through to it.
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return inside(play_, t); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
      // A finger that starts on the label but lifts elsewhere counts no press and leaves the
      // status text as it was.
      if (inside(play_, t)) status_->setString("pressed Play " + std::to_string(++presses_));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, play_);
  }

  void listenToScreen() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Accepting the touch is what makes onTouchEnded arrive for it later.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
      status_->setString("touch " + point(t->getStartLocation()) + " -> " +
                         point(t->getLocation()));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
  }

  void listenToKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    // Counts on release, so a back key that is held down adds one when it is let go; other keys
    // are ignored.
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
      if (key == engine::KeyCode::Back) keys_->setString("back " + std::to_string(++backs_));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
  }

  engine::Label* play_ = nullptr;
  engine::Label* keys_ = nullptr;
  int backs_ = 0;
  engine::Label* status_ = nullptr;
  engine::Label* frames_ = nullptr;
  engine::Label* clock_ = nullptr;
  int presses_ = 0;
  int frameCount_ = 0;
};

namespace {

// Can be returned as a factory as it stands, and builds a new scene with counters at zero on each
// call. Null means the scene or the screen could not be made.
engine::Scene* touchScene() {
  engine::Scene* scene = engine::Scene::create();
  TouchTestScreen* screen = TouchTestScreen::create();
  if (!scene || !screen) return nullptr;
  scene->addChild(screen, -5, 1);
  return scene;
}

}  // namespace

// An empty factory tests as false, so the search moves on until one source knows the name. The
// last result is returned untested, which is how an unknown name ends up as an empty factory.
DesktopApplication::SceneFactory testSceneFactory(const std::string& name) {
  if (name == "touch") return touchScene;
  if (auto screen = screenTestSceneFactory(name)) return screen;
  if (auto factory = settingsTestSceneFactory(name)) return factory;
  return levelTestSceneFactory(name);
}
