/*
 * Loads a widget's pictures, fits them to an area and picks which one of a set is visible. load
 * replaces the node under a holder and records the picture's own size, which fit divides by to
 * scale a plain picture, so load comes before fit. showPictureForLook then switches visibility and
 * tint between pictures already loaded.
 */
#include "engine/ui/widget_picture.h"

#include "engine/core/scale9_sprite.h"
#include "engine/core/sprite.h"

namespace engine::ui {

namespace {

Node* makePicture(const std::string& name, TextureResType type, bool nineSlice, const Rect& insets,
                  Size& size) {
  if (nineSlice) {
    Scale9Sprite* s = type == TextureResType::Plist ? Scale9Sprite::createWithSpriteFrameName(name)
                                                    : Scale9Sprite::create(name);
    if (s == nullptr) return nullptr;
    if (!(insets == Rect::ZERO)) s->setCapInsets(insets);
    size = s->getOriginalSize();
    return s;
  }
  Sprite* s = type == TextureResType::Plist ? Sprite::createWithSpriteFrameName(name)
                                            : Sprite::create(name);
  if (s == nullptr) return nullptr;
  size = s->getContentSize();
  return s;
}

}  // namespace

void WidgetPicture::load(Node* holder, const std::string& pictureName, TextureResType source,
                         bool nineSlice, const Rect& capInsets, int z) {
  if (node != nullptr) node->removeFromParent();
  // The fields are reset before loading, so an empty name or a failed load leaves the picture
  // unset with a zero size.
  node = nullptr;
  size = Size::ZERO;
  name = pictureName;
  type = source;
  if (pictureName.empty()) return;
  node = makePicture(pictureName, source, nineSlice, capInsets, size);
  if (node == nullptr) return;
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  holder->addChild(node, z);
}

void WidgetPicture::fit(const Size& area, bool nineSlice) {
  if (node == nullptr) return;
  node->setPosition(Vec2(area.width * 0.5f, area.height * 0.5f));
  if (nineSlice) {
    node->setContentSize(area);
    return;
  }
  // A 50 x 20 picture in a 200 x 30 area gets scales 4 and 1.5; a side of size 0 keeps scale 1,
  // which avoids a division by zero.
  node->setScaleX(size.width > 0 ? area.width / size.width : 1.f);
  node->setScaleY(size.height > 0 ? area.height / size.height : 1.f);
}

void showPictureForLook(WidgetPicture& normal, WidgetPicture* pressed, WidgetPicture& disabled,
                        bool isDisabled, bool isPressed, bool shown) {
  // Disabled wins over pressed, and a missing picture falls back to the normal one, so at most one
  // of the set is visible.
  const bool showDisabled = isDisabled && disabled.isSet();
  const bool showPressed = !isDisabled && isPressed && pressed != nullptr && pressed->isSet();
  if (normal.node != nullptr) {
    normal.node->setVisible(shown && !showDisabled && !showPressed);
    normal.node->setColor(isDisabled && !showDisabled ? kDisabledPictureTint : Color3B::WHITE);
  }
  if (pressed != nullptr && pressed->node != nullptr)
    pressed->node->setVisible(shown && showPressed);
  if (disabled.node != nullptr) disabled.node->setVisible(shown && showDisabled);
}

Node* addPictureHolder(Node* control, int z) {
  Node* holder = Node::create();
  // The centre anchor makes a zoom of the holder grow evenly to both sides.
  holder->setAnchorPoint(Vec2(0.5f, 0.5f));
  holder->setCascadeOpacityEnabled(true);
  holder->setCascadeColorEnabled(true);
  control->addChild(holder, z);
  control->setCascadeOpacityEnabled(true);
  control->setCascadeColorEnabled(true);
  return holder;
}

}  // namespace engine::ui
