/*
 * Turns the zero-based percent of a slider widget into a value within a range and reports its
 * changes. Dragging and the plus and minus buttons both end in update(), which informs the change
 * function, the bound int and the label; letting go of the slider leads to on_release(), which
 * stores the setting and calls the release function. The value itself is held only by the slider
 * widget and is worked out on request. The layout splits the height between slider and label, with
 * the buttons at the sides.
 */
#include "ui_kit/my_slider.h"

#include "engine/core/label.h"
#include "engine/ui/button.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "ui_kit/layer_functions.h"

MySlider* MySlider::create(const std::string& label, int value, int min, int max, bool buttons,
                           NodeVector* out) {
  return createWithPreference(label, "", value, min, max, buttons, out);
}

MySlider* MySlider::createWithPreference(const std::string& label, const std::string& key,
                                         int value, int min, int max, bool buttons,
                                         NodeVector* out) {
  auto* slider = new MySlider();
  if (!engine::autoreleaseIfInitialised(slider,
                                        slider->init_slider(label, key, value, min, max, buttons)))
    return nullptr;
  // The list receives the slider only once its setup has succeeded, so a failed creation leaves
  // the list unchanged.
  if (out != nullptr) out->push_back(slider);
  return slider;
}

MySlider* MySlider::createWithPreferenceAutomatic(const std::string& label, const std::string& key,
                                                  int min, int max, bool buttons, NodeVector* out) {
  const int value = PreferenceManager::get_instance()->get_preference<int>(key);
  return createWithPreference(label, key, value, min, max, buttons, out);
}

bool MySlider::init_slider(const std::string& label_text, const std::string& key, int value,
                           int minimum, int maximum, bool buttons) {
  slider = engine::ui::Slider::create(SM("sliderBG"), SM("sliderFG"), SM("sliderBall"));
  label = engine::Label::createWithTTF(label_text, AssetManager::get_instance()->font(),
                                       static_cast<float>(font_size()));
  if (slider == nullptr || label == nullptr) return false;
  prefix = label_text;
  preference = key;
  min = minimum;
  slider->setZoomScale(0);
  // The widget counts from zero, so the range is shifted by its minimum. With min 5, max 20 and
  // value 12 the widget gets a maximum of 15 and a percent of 7, and get_value() adds the 5 back.
  slider->setMaxPercent(maximum - minimum);
  slider->setPercent(value - minimum);
  label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
  addChild(slider);
  addChild(label);
  slider->addEventListener([this](engine::Ref*, engine::ui::Slider::EventType type) {
    if (type == engine::ui::Slider::EventType::PercentChanged) update();
    // A press taken over by a scroll view ends as cancelled; the value it reached still counts.
    if (type == engine::ui::Slider::EventType::SlideBallUp ||
        type == engine::ui::Slider::EventType::SlideBallCancel) {
      on_release();
    }
  });
  const engine::Size bar = slider->getContentSize();
  // Two rows as high as the bar, one for the slider and one for the label, plus the padding
  // between them.
  content_size_ = engine::Size(bar.width, 2 * bar.height + padding_.y);
  if (buttons) {
    plus = engine::ui::Button::create(SM("plusButton"));
    minus = engine::ui::Button::create(SM("minusButton"));
    if (plus == nullptr || minus == nullptr) return false;
    addChild(plus);
    addChild(minus);
    plus->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
      if (type == engine::ui::TouchEventType::Began) step_by(1);
    });
    minus->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
      if (type == engine::ui::TouchEventType::Began) step_by(-1);
    });
    content_size_.width += 2 * bar.height + 2 * padding_.x;
  }
  // The displayed size must be set before update_size(), which scales the children from it and
  // would otherwise use the initial 1x1.
  size_ = content_size_;
  update_size();
  return true;
}

void MySlider::step_by(int delta) {
  slider->setPercent(slider->getPercent() + delta);
  update();
}

int MySlider::get_value() const { return slider->getPercent() + min; }

int MySlider::get_percent() const { return slider->getPercent(); }

void MySlider::update() {
  if (change_function) change_function();
  // The int is written before the label is redrawn, because the label function installed by
  // set_value_pointer() reads it.
  if (bound != nullptr) *bound = get_value();
  set_label();
}

void MySlider::on_release() {
  // The setting is written before the release function runs, so that function can already read the
  // new value. Without a key only the function is called.
  if (!preference.empty()) {
    PreferenceManager::get_instance()->set_preference<int>(preference, get_value());
  }
  if (release_function) release_function();
}

void MySlider::set_label() {
  // A label function wins over a postfix; with neither, the label keeps the text it has. Prefix
  // "Size ", value 7 and postfix "px" give "Size 7px", so any space has to come with the prefix or
  // the postfix.
  if (label_function) {
    label->setString(prefix + label_function());
  } else if (!postfix.empty()) {
    label->setString(prefix + std::to_string(get_value()) + postfix);
  }
}

void MySlider::set_label_postfix(const std::string& text) {
  postfix = text;
  set_label();
}

void MySlider::set_label_function(const LabelFunction& function) {
  label_function = function;
  set_label();
}

// The slider's current value overwrites the int at once, and a change function that is already set
// runs too. The int must outlive its use by the slider, since later updates write to it and the
// label reads it. Any earlier label function is replaced.
void MySlider::set_value_pointer(int* pointer) {
  bound = pointer;
  label_function = [this] { return std::to_string(*bound); };
  update();
}

void MySlider::add_event_listener(const engine::ui::Slider::EventListener& listener) {
  slider->addEventListener(listener);
}

void MySlider::add_touch_event_listener(const engine::ui::Widget::TouchEventListener& listener) {
  slider->addTouchEventListener(listener);
}

void MySlider::setCustomTouchArea(float a, float b) { slider->setCustomTouchArea(a, b); }

void MySlider::update_size() {
  // Half of the height left after the padding: a height of 60 with padding 4 gives 28 to the
  // slider. The slider is scaled before the label because its resulting width is the label's
  // limit.
  const float x = (size_.height - padding_.y) * 0.5f;
  slider->scaleByHeight(x, size_.width);
  label->scaleByHeight(x * font_factor(), slider->width());
  // Checking plus is enough for both buttons, since setup fails unless the two exist together.
  if (plus != nullptr) {
    plus->scaleByHeight(size_.height * 0.75f);
    minus->scaleByHeight(size_.height * 0.75f);
  }
}

void MySlider::update_position() {
  // The slider has to be placed first, as the buttons are positioned against its sides.
  position_around_point_vertical(slider, position_, label, padding_.y);
  if (plus != nullptr) {
    minus->positionLeftOf(slider, padding_.x);
    plus->positionRightOf(slider, padding_.x);
  }
}
