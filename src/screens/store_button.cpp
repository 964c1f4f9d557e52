/*
 * Provides what the store's buttons share: a stretchable panel, a name label and the owned state.
 * A subclass calls init_store_button() first, which creates both parts and attaches them, and
 * later sizes its panels through fit_panel(). The panel's corner insets depend on which picture is
 * used.
 */
#include "screens/store_button.h"

#include "engine/core/label.h"
#include "engine/ui/button.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "ui_kit/scale9_button.h"

namespace {

constexpr std::uint8_t kOwnedOpacity = 64;

}  // namespace

// Needs the panel, so it may run only after init_store_button() has succeeded. It leaves the touch
// listener in place, so a subclass must check the owned flag itself before it sells.
void StoreButton::activate() {
  setOpacity(kOwnedOpacity);
  owned = true;
  panel->setSwallowTouches(false);
}

bool StoreButton::init_store_button(const std::string& name, const std::string& picture_key) {
  panel = create_panel(picture_key);
  name_label = create_button_label(name);
  // Both parts are checked before either is attached, so a failed build adds no children.
  if (panel == nullptr || name_label == nullptr) return false;
  addChild(panel);
  addChild(name_label, 1);
  return true;
}

Scale9Button* StoreButton::create_panel(const std::string& picture_key) {
  Scale9Button* button = Scale9Button::create(picture_key);
  if (button == nullptr) return nullptr;
  // The theme's corners are drawn for the store's own picture. Another picture (a mode card's
  // button) has its corners elsewhere: cut with these it would shrink to its transparent
  // margins, so it is stretched whole.
  if (picture_key == kStorePicture) {
    button->set_insets(static_cast<float>(ACTIVE_THEME()->get_value<int>("storeButtonInsets")));
  } else {
    button->set_insets(0, 0);
  }
  return button;
}

void StoreButton::fit_panel(Scale9Button* panel, float width, float height) {
  panel->scaleLoose(width, height);
  const float picture_height = panel->getContentSize().height;
  // Guards the divisions below; the panel then keeps the plain scaling from above.
  if (height <= 0 || picture_height <= 0) return;
  // For a target of 300 x 50 and a picture 100 high, drawn is 2: the button is laid out at 600 x
  // 100 and scaled by 0.5, which gives 300 x 50 with corners at half size.
  const float drawn = picture_height / height;
  engine::ui::Button* button = panel->get_button();
  button->setContentSize(engine::Size(width * drawn, picture_height));
  button->setScale(1 / drawn);
}

engine::Label* StoreButton::create_button_label(const std::string& text) {
  engine::Label* label = engine::Label::createWithTTF(
      text, AssetManager::get_instance()->button_font(), static_cast<float>(font_size()) * 0.5f);
  if (label == nullptr) return nullptr;
  label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("storeButtonText"), 255));
  return label;
}
