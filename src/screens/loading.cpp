#include "screens/loading.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/platform/file_utils.h"
#include "flow/scene_manager.h"

Loading* Loading::create() {
  auto* screen = new Loading();
  if (!screen->init()) {
    delete screen;
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

engine::Scene* Loading::create_scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (Loading* screen = create())
    scene->addChild(screen, SceneManager::layerZOrder, SceneManager::layerTag);
  return scene;
}

bool Loading::init() {
  if (!initWithColor(engine::Color4B(31, 31, 31, 255))) return false;
  create_background();
  // The sounds were readied at start-up with the packs the player owns; readying them again here
  // without those packs would drop the chosen one and decode every effect a second time.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kSeconds),
       engine::CallFunc::create([] { SceneManager::main_menu_scene(); })}));
  return true;
}

void Loading::create_background() {
  // Without the picture (a bare build) the loading colour alone is shown.
  if (!engine::FileUtils::getInstance().isFileExist("loading_bg.png")) return;
  engine::Sprite* background = engine::Sprite::create("loading_bg.png");
  if (!background) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  background->setPosition(win.width / 2, win.height / 2);
  background->scaleByHeight(win.height, win.width);
  // Above the layer's own colour: children behind the layer (negative z) would be covered by it.
  addChild(background, 0);
}
