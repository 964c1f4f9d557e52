#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A push button: a normal picture, and optionally a pressed and a disabled one (files or atlas
// frames), plain or nine-slice. A press counts only when the finger is lifted on the button.
// Without a pressed picture the zoom is the feedback; without a disabled picture a disabled
// button shows its normal picture greyed.
class Button : public Widget {
 public:
  // Which picture the button shows.
  enum class Look { Normal, Pressed, Disabled };

  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "",
                        TextureResType type = TextureResType::Local);
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            TextureResType type);

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled, TextureResType type = TextureResType::Local);
  // The normal picture decides the button's size unless the button is nine-slice and sized.
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

  // Nine-slice pictures keep their corners when the button is given a size of its own.
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  // The stretchable middle of the pictures, in picture pixels (origin top-left).
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return capInsets_; }

  // A plain button stretches its pictures to the size; a nine-slice one stretches their middle.
  void setContentSize(const Size& size) override;

  // Text over the pictures, centred, growing with them when pressed. Without a usable
  // TrueType font file the button simply shows no text.
  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return titleText_; }
  void setTitleFontName(const std::string& fontFile);
  const std::string& getTitleFontName() const { return titleFont_; }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return titleSize_; }
  void setTitleColor(const Color3B& color);
  const Color3B& getTitleColor() const { return titleColor_; }
  // Null while there is no text.
  Label* getTitleLabel() const { return title_; }

  Look getShownLook() const;
  Node* getNormalRenderer() const { return normal_.node; }
  // The file or frame name of the normal picture, as it was loaded.
  const std::string& getNormalPictureName() const { return normal_.name; }
  Node* getPressedRenderer() const { return pressed_.node; }
  Node* getDisabledRenderer() const { return disabled_.node; }
  // The node that holds the pictures (and anything added to it): it grows while pressed.
  Node* getPictureHolder() const { return holder_; }

 protected:
  Button() = default;
  void onPressStateChanged() override;
  Node* getZoomTarget() override { return holder_; }

 private:
  void reloadAll();
  void layoutPictures();
  void rebuildTitle();

  Node* holder_ = nullptr;
  WidgetPicture normal_;
  WidgetPicture pressed_;
  WidgetPicture disabled_;
  bool scale9_ = false;
  Rect capInsets_;

  Label* title_ = nullptr;
  std::string titleText_;
  std::string titleFont_ = "font.ttf";
  float titleSize_ = 14.f;
  Color3B titleColor_ = Color3B::WHITE;
};

}  // namespace engine::ui
