/*
 * Holds the replaceable functions through which screens are changed, with defaults that work
 * straight on the director. Both forward defaults wrap the layer in a new scene, and running_layer
 * finds it there again by its tag. Callers go through the static hooks, so replacing one redirects
 * them all until reset.
 */
#include "ui_kit/screen_hooks.h"

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "ui_kit/my_layer.h"

namespace {

void pop_if_possible() {
  engine::Director* director = engine::Director::getInstance();
  // The root screen has nowhere to go back to; leaving it is the program's business.
  if (director->getSceneStackSize() > 1) director->popScene();
}

void push_layer(MyLayer* layer) {
  if (layer != nullptr) engine::Director::getInstance()->pushScene(ScreenHooks::wrap(layer));
}

void replace_layer(MyLayer* layer) {
  if (layer != nullptr) engine::Director::getInstance()->replaceScene(ScreenHooks::wrap(layer));
}

}  // namespace

std::function<void()> ScreenHooks::go_back = pop_if_possible;
std::function<void(MyLayer*)> ScreenHooks::push_scene = push_layer;
std::function<void(MyLayer*)> ScreenHooks::change_scene = replace_layer;

MyLayer* ScreenHooks::running_layer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return nullptr;
  // The cast also gives null when the tagged child is not a MyLayer, so callers have one case to
  // test.
  return dynamic_cast<MyLayer*>(scene->getChildByTag(1));
}

engine::Scene* ScreenHooks::wrap(MyLayer* layer) {
  engine::Scene* scene = engine::Scene::create();
  // Tag 1 must match the lookup in running_layer.
  scene->addChild(layer, -5, 1);
  return scene;
}

// Drops whatever was installed and restores the same defaults the statics start with.
void ScreenHooks::reset() {
  go_back = pop_if_possible;
  push_scene = push_layer;
  change_scene = replace_layer;
}
