#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace engine::ui {

// A box with a check mark that a tap turns on and off. Its event says which way it went; setting
// the state from code stays silent, so a screen can show a stored setting without re-storing it.
class CheckBox : public Widget {
 public:
  enum class EventType { Selected, Unselected };
  using EventListener = std::function<void(Ref* sender, EventType type)>;

  static CheckBox* create();
  static CheckBox* create(const std::string& box, const std::string& checkMark,
                          TextureResType type = TextureResType::Local);
  // Every picture but the box may be empty: the pressed box falls back to the box, the disabled
  // pictures to greyed normal ones.
  static CheckBox* create(const std::string& box, const std::string& boxPressed,
                          const std::string& checkMark, const std::string& boxDisabled,
                          const std::string& checkMarkDisabled,
                          TextureResType type = TextureResType::Local);
  bool init() override;

  void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureBackGroundSelected(const std::string& name,
                                     TextureResType type = TextureResType::Local);
  void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureBackGroundDisabled(const std::string& name,
                                     TextureResType type = TextureResType::Local);
  void loadTextureFrontCrossDisabled(const std::string& name,
                                     TextureResType type = TextureResType::Local);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void addEventListener(const EventListener& listener);

  void setContentSize(const Size& size) override;

  Node* getBackRenderer() const { return box_.node; }
  Node* getFrontCrossRenderer() const { return cross_.node; }
  Node* getPictureHolder() const { return holder_; }

 protected:
  CheckBox() = default;
  void onReleasedInside() override;
  void onPressStateChanged() override;
  Node* getZoomTarget() override { return holder_; }

 private:
  void layoutPictures();
  void refreshLook();

  Node* holder_ = nullptr;
  WidgetPicture box_;
  WidgetPicture boxPressed_;
  WidgetPicture boxDisabled_;
  WidgetPicture cross_;
  WidgetPicture crossDisabled_;
  bool selected_ = false;
  std::vector<EventListener> listeners_;
};

}  // namespace engine::ui
