/*
 * Rebuilds the screen's content on each entry and on request, by replacing the background and
 * swapping the old nodes for those create_nodes() puts in the list.
 */
#include "ui_kit/my_layer_refreshable.h"

#include "engine/actions/instant_actions.h"
#include "engine/core/sprite.h"
#include "ui_kit/info_bar.h"

void MyLayerRefreshable::onEnter() {
  MyLayer::onEnter();
  refresh();
}

void MyLayerRefreshable::refresh() {
  refresh_bg();
  if (info_bar != nullptr) info_bar->refresh();
  clear();
  create_nodes();
  for (engine::Node* node : nodes) addChild(node);
}

void MyLayerRefreshable::refresh_bg() {
  if (background == nullptr) return;
  background->removeFromParentAndCleanup(true);
  background = nullptr;
  create_background(background_key);
}

void MyLayerRefreshable::clear() {
  for (engine::Node* node : nodes) node->removeFromParentAndCleanup(true);
  nodes.clear();
}

void MyLayerRefreshable::refreshWithDelay() {
  // Run as an action, so a button's handler can ask for a rebuild that removes that button without
  // it happening inside the handler.
  runAction(engine::CallFunc::create([this] { refresh(); }));
}
