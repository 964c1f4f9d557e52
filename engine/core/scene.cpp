/*
 * Creates a scene sized to the director's window, so the director must know that size before
 * create().
 */
#include "engine/core/scene.h"

#include "engine/director/director.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene();
  return autoreleaseIfInitialised(scene, scene->init());
}

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
