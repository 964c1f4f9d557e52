/*
 * Wraps an engine check box and keeps a caller's flag or a stored setting in step with it. The
 * creators all lead through build() to init_switch(), which shows the stored value and attaches
 * the listener. A change runs on_select() or on_unselect(), which write the new state, call the
 * function, pass the change on to linked switches and then play a sound. set_enabled() takes that
 * path from code, while refresh() only copies the stored value back into the box. The flag and the
 * links are plain pointers, so their targets must stay alive as long as they are set here.
 */
#include "ui_kit/checkbox.h"

#include "engine/core/label.h"
#include "engine/ui/check_box.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "ui_kit/layer_functions.h"

namespace tumbrix {

Checkbox* Checkbox::create(bool* flag, NodeVector* out, const std::string& bg,
                           const std::string& fg) {
  return build(flag, "", "", nullptr, out, bg, fg);
}

Checkbox* Checkbox::createWithLabel(bool* flag, const std::string& label, NodeVector* out,
                                    const std::string& bg, const std::string& fg) {
  return build(flag, "", label, nullptr, out, bg, fg);
}

Checkbox* Checkbox::createWithPointerAndFunction(bool* flag, const Function& function,
                                                 NodeVector* out, const std::string& bg,
                                                 const std::string& fg) {
  return build(flag, "", "", function, out, bg, fg);
}

Checkbox* Checkbox::createWithPointerLabelAndFunction(bool* flag, const std::string& label,
                                                      const Function& function, NodeVector* out,
                                                      const std::string& bg,
                                                      const std::string& fg) {
  return build(flag, "", label, function, out, bg, fg);
}

Checkbox* Checkbox::createWithPreference(const std::string& key, NodeVector* out,
                                         const std::string& bg, const std::string& fg) {
  // The null flag makes stored_value() go on to the setting.
  return build(nullptr, key, "", nullptr, out, bg, fg);
}

Checkbox* Checkbox::createWithPreferenceAndLabel(const std::string& key, const std::string& label,
                                                 NodeVector* out, const std::string& bg,
                                                 const std::string& fg) {
  return build(nullptr, key, label, nullptr, out, bg, fg);
}

Checkbox* Checkbox::createWithPreferenceAndFunction(const std::string& key,
                                                    const Function& function, NodeVector* out,
                                                    const std::string& bg, const std::string& fg) {
  return build(nullptr, key, "", function, out, bg, fg);
}

Checkbox* Checkbox::createWithPreferenceLabelAndFunction(const std::string& key,
                                                         const std::string& label,
                                                         const Function& function, NodeVector* out,
                                                         const std::string& bg,
                                                         const std::string& fg) {
  return build(nullptr, key, label, function, out, bg, fg);
}

Checkbox* Checkbox::build(bool* flag, const std::string& key, const std::string& label_text,
                          const Function& function, NodeVector* out, const std::string& bg,
                          const std::string& fg) {
  // Made before the wrapper, so a missing box returns null with no half-built switch to release.
  engine::ui::CheckBox* box = engine::ui::CheckBox::create(SM(bg), SM(fg));
  if (box == nullptr) return nullptr;
  auto* checkbox = new Checkbox();
  if (!engine::autoreleaseIfInitialised(
          checkbox, checkbox->init_switch(box, flag, key, label_text, function))) {
    return nullptr;
  }
  if (out != nullptr) out->push_back(checkbox);
  return checkbox;
}

bool Checkbox::init_switch(engine::ui::CheckBox* check_box, bool* bound_flag,
                           const std::string& key, const std::string& label_text,
                           const Function& on_change) {
  if (!MyNode::init()) return false;
  box = check_box;
  flag = bound_flag;
  preference = key;
  function = on_change;
  box->setZoomScale(0.01f);
  // Set before the listener is attached, so showing the initial state cannot run the function or
  // play a sound.
  box->setSelected(stored_value());
  addChild(box);
  box->addEventListener([this](engine::Ref*, engine::ui::CheckBox::EventType type) {
    if (type == engine::ui::CheckBox::EventType::Selected) {
      on_select();
    } else {
      on_unselect();
    }
  });
  // Needs box to be set already, because it measures the box and ends in update_size().
  set_label(label_text);
  return true;
}

bool Checkbox::stored_value() const {
  // The flag wins when a setting is bound as well; with neither, the switch shows unchecked. A
  // change, in contrast, is written to both.
  if (flag != nullptr) return *flag;
  if (!preference.empty()) {
    return PreferenceManager::get_instance()->get_preference<bool>(preference);
  }
  return false;
}

void Checkbox::set_label(const std::string& text) {
  if (label != nullptr) {
    label->removeFromParentAndCleanup(true);
    // Cleared because the creation below may be skipped or fail, and the layout methods test label
    // for null.
    label = nullptr;
  }
  const engine::Size box_size = box->getContentSize();
  if (!text.empty()) {
    label = engine::Label::createWithTTF(text, AssetManager::get_instance()->font(),
                                         static_cast<float>(font_size()));
  }
  if (label != nullptr) {
    label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
    addChild(label);
    content_size_ = engine::Size(box_size.width, box_size.height + padding_.y);
  } else {
    content_size_ = box_size;
  }
  // Replaces any size given earlier, so a caller that changes the text of a resized switch has to
  // size it again.
  size_ = content_size_;
  update_size();
}

void Checkbox::update_size() {
  if (label == nullptr) {
    box->scaleByHeight(size_.height, size_.width);
    return;
  }
  // Kept in padding_ for update_position(), so sizing has to come first. At height 100 the gap is
  // 5, the box gets 57 and the label 38 times font_factor(), which fills the height exactly when
  // the factor is 1.
  padding_.y = size_.height * 0.05f;
  label->scaleByHeight((size_.height - padding_.y) * 0.4f * font_factor());
  box->scaleByHeight((size_.height - padding_.y) * 0.6f, size_.width);
}

void Checkbox::update_position() {
  if (label == nullptr) {
    box->setPosition(position_);
    return;
  }
  position_around_point_vertical(box, position_, label, padding_.y);
}

void Checkbox::on_select() {
  // Written before function() is called, so the function already finds the new value.
  if (flag != nullptr) *flag = true;
  if (!preference.empty())
    PreferenceManager::get_instance()->set_preference<bool>(preference, true);
  if (function) function();
  if (check_on_select != nullptr) check_on_select->set_enabled(true);
  // If two switches uncheck each other, checking one runs the other's on_unselect() with its own
  // function and links. A switch that is already unchecked ends the chain.
  if (uncheck_on_select != nullptr) uncheck_on_select->set_enabled(false);
  // Linked switches that changed have played their sounds by now, since their handlers run inside
  // the calls above.
  AudioManager::play_sound("checkboxCheck");
}

void Checkbox::on_unselect() {
  if (flag != nullptr) *flag = false;
  if (!preference.empty()) {
    PreferenceManager::get_instance()->set_preference<bool>(preference, false);
  }
  // The same function serves both directions and gets no argument, so it has to read the flag or
  // setting to tell them apart.
  if (function) function();
  // Two switches linked to each other here keep one of them checked: unchecking the first checks
  // the second.
  if (check_on_unselect != nullptr) check_on_unselect->set_enabled(true);
  if (uncheck_on_unselect != nullptr) uncheck_on_unselect->set_enabled(false);
  AudioManager::play_sound("checkboxUncheck");
}

void Checkbox::set_enabled(bool b) {
  if (b && !box->isSelected()) {
    // The box changes before the handler runs, so a link that leads back here finds the state
    // reached and stops.
    box->setSelected(true);
    on_select();
  } else if (!b && box->isSelected()) {
    box->setSelected(false);
    on_unselect();
  }
}

// Calls neither on_select() nor on_unselect(), so nothing is written back and no link is followed.
void Checkbox::refresh() { box->setSelected(stored_value()); }

bool Checkbox::is_selected() const { return box->isSelected(); }

// The inner box carries the touch listener, so the area is set there and not on this node.
void Checkbox::setCustomTouchArea(float a, float b) { box->setCustomTouchArea(a, b); }

}  // namespace tumbrix
