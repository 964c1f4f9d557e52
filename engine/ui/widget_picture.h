#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace engine::ui {

// Where a widget's picture comes from: a picture file, or a frame of a loaded atlas.
enum class TextureResType { Local, Plist };

// One picture of a widget (normal, pressed, disabled, check mark...): its name, source and the
// node that draws it, plain or nine-slice. Keeping them alike lets widgets switch looks freely.
struct WidgetPicture {
  std::string name;
  TextureResType type = TextureResType::Local;
  Node* node = nullptr;  // child of the widget's picture holder, or null when none is set
  Size size;             // the picture's own size

  bool isSet() const { return node != nullptr; }
  // Replaces the node with one for `pictureName` (empty: none) under `holder`, at z order z.
  void load(Node* holder, const std::string& pictureName, TextureResType source, bool nineSlice,
            const Rect& capInsets, int z);
  // Sizes the node to fill `area` (nine-slice: its content size; plain: its scale) and centres it.
  void fit(const Size& area, bool nineSlice);
};

// A control without a disabled picture of its own shows its normal one at this grey.
inline constexpr Color3B kDisabledPictureTint{140, 140, 140};

// Shows the picture of a set that matches the control's look: its own disabled or pressed
// picture when it has one, else the normal picture, greyed while disabled. With `shown` false
// the whole set is hidden (a check mark of an unselected box). `pressed` may be null.
void showPictureForLook(WidgetPicture& normal, WidgetPicture* pressed, WidgetPicture& disabled,
                        bool isDisabled, bool isPressed, bool shown = true);

// The centred node a control's pictures hang under, added to `control` at z order z; the control
// and the holder pass opacity and colour on, so fading or tinting the control reaches them.
Node* addPictureHolder(Node* control, int z = 0);

}  // namespace engine::ui
