/*
 * Draws a node's subtree inside a clip rectangle, which is recomputed from the region and the
 * current transforms on each visit.
 */
#include "engine/core/clipping_rect_node.h"

#include "engine/render/renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect::ZERO); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
  auto* node = new ClippingRectangleNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->region_ = clippingRegion;
  node->autorelease();
  return node;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  if (!enabled_) {
    Node::visit(renderer, parentToWorld);
    return;
  }
  const Rect world = getNodeToParentTransform().concat(parentToWorld).apply(region_);
  renderer.pushClip(world.getMinX(), world.getMinY(), world.size.width, world.size.height);
  Node::visit(renderer, parentToWorld);
  // Must balance the push above, or nodes drawn after this subtree would be clipped as well.
  renderer.popClip();
}

}  // namespace engine
