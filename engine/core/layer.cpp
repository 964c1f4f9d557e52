/*
 * Creates a node and sizes it to the window, reading the size from the director once during
 * init().
 */
#include "engine/core/layer.h"

#include "engine/director/director.h"

namespace engine {

Layer* Layer::create() {
  auto* layer = new Layer();
  return autoreleaseIfInitialised(layer, layer->init());
}

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
