#include "screens/first_screen.h"

#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/platform/file_utils.h"

FirstScreen* FirstScreen::create() {
  auto* screen = new FirstScreen();
  if (screen->init()) {
    screen->autorelease();
    return screen;
  }
  delete screen;
  return nullptr;
}

engine::Scene* FirstScreen::create_scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (FirstScreen* screen = create()) scene->addChild(screen, -5, 1);
  return scene;
}

bool FirstScreen::init() {
  if (!initWithColor(engine::Color4B(31, 31, 31, 255))) return false;
  // The picture comes with the generated assets; without it the colour alone is shown.
  if (engine::FileUtils::getInstance().isFileExist("loading_bg.png")) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("loading_bg.png");
    if (background) {
      background->setPosition(win.width / 2, win.height / 2);
      background->scaleByHeight(win.height);
      // Above the layer's own colour: children behind the parent (negative z) would be covered
      // by it.
      addChild(background, 0);
    }
  }
  return true;
}
