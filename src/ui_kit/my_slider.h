#pragma once

#include <functional>
#include <string>

#include "engine/ui/slider.h"
#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine

// A slider over a whole-number range with a label under it and optional plus and minus buttons.
// Bound to a setting, it stores the value when the finger lets go of the slider, not on every
// step, so dragging does not rewrite the settings file sixty times a second.
class MySlider : public MyNode {
 public:
  using Function = std::function<void()>;
  using LabelFunction = std::function<std::string()>;

  // The creators keep their camelCase names, the ones the game's screens know them by; the
  // widget's own operations are snake_case.
  static MySlider* create(const std::string& label, int value, int min, int max, bool buttons,
                          NodeVector* out = nullptr);
  static MySlider* createWithPreference(const std::string& label, const std::string& key, int value,
                                        int min, int max, bool buttons, NodeVector* out = nullptr);
  // Starts from the stored setting.
  static MySlider* createWithPreferenceAutomatic(const std::string& label, const std::string& key,
                                                 int min, int max, bool buttons,
                                                 NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;

  int get_value() const;
  using engine::Node::update;
  // The percent changed: tell the function, the bound int and the label.
  void update();
  void on_release();
  void set_label();

  void set_label_postfix(const std::string& text);
  void set_label_function(const LabelFunction& function);
  void set_function(const Function& function) { change_function = function; }
  void set_function_on_release(const Function& function) { release_function = function; }
  void set_value_pointer(int* pointer);
  // Pass-throughs to the slider widget. setCustomTouchArea keeps the camelCase name every control
  // of the game shares (buttons, switches, sliders); the rest are the slider's own, snake_case.
  int get_percent() const;
  void add_event_listener(const engine::ui::Slider::EventListener& listener);
  void add_touch_event_listener(const engine::ui::Widget::TouchEventListener& listener);
  void setCustomTouchArea(float a, float b);

  engine::ui::Slider* get_slider() const { return slider; }
  engine::Label* get_label() const { return label; }
  engine::ui::Button* get_plus() const { return plus; }
  engine::ui::Button* get_minus() const { return minus; }

 protected:
  MySlider() = default;

 private:
  bool init_slider(const std::string& label, const std::string& key, int value, int min, int max,
                   bool buttons);
  void step_by(int delta);

  engine::ui::Slider* slider = nullptr;
  engine::Label* label = nullptr;
  engine::ui::Button* plus = nullptr;
  engine::ui::Button* minus = nullptr;
  std::string prefix;
  std::string postfix;
  std::string preference;
  int min = 0;
  int* bound = nullptr;
  Function change_function;
  Function release_function;
  LabelFunction label_function;
};
