#pragma once

#include <functional>
#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
namespace ui {
class CheckBox;
}
}  // namespace engine

namespace tumbrix {

// A switch bound to a flag of the caller, to a player setting, or to both a function and one of
// them, with an optional label under the box. Links to other switches make radio groups and
// chains: checking this one can check or uncheck another. In the game's namespace, so it is never
// taken for the engine's check box (engine::ui::CheckBox) that it wraps.
class Checkbox : public MyNode {
 public:
  using Function = std::function<void()>;

  // The creators and setCustomTouchArea keep the camelCase names every screen of the game knows
  // them by; the switch's own operations below them are snake_case like the rest of the game.

  static Checkbox* create(bool* flag, NodeVector* out, const std::string& bg = "checkboxBG",
                          const std::string& fg = "checkboxFG");
  static Checkbox* createWithLabel(bool* flag, const std::string& label, NodeVector* out,
                                   const std::string& bg = "checkboxBG",
                                   const std::string& fg = "checkboxFG");
  static Checkbox* createWithPointerAndFunction(bool* flag, const Function& function,
                                                NodeVector* out,
                                                const std::string& bg = "checkboxBG",
                                                const std::string& fg = "checkboxFG");
  static Checkbox* createWithPointerLabelAndFunction(bool* flag, const std::string& label,
                                                     const Function& function, NodeVector* out,
                                                     const std::string& bg = "checkboxBG",
                                                     const std::string& fg = "checkboxFG");
  static Checkbox* createWithPreference(const std::string& key, NodeVector* out,
                                        const std::string& bg = "checkboxBG",
                                        const std::string& fg = "checkboxFG");
  static Checkbox* createWithPreferenceAndLabel(const std::string& key, const std::string& label,
                                                NodeVector* out,
                                                const std::string& bg = "checkboxBG",
                                                const std::string& fg = "checkboxFG");
  static Checkbox* createWithPreferenceAndFunction(const std::string& key, const Function& function,
                                                   NodeVector* out,
                                                   const std::string& bg = "checkboxBG",
                                                   const std::string& fg = "checkboxFG");
  static Checkbox* createWithPreferenceLabelAndFunction(const std::string& key,
                                                        const std::string& label,
                                                        const Function& function, NodeVector* out,
                                                        const std::string& bg = "checkboxBG",
                                                        const std::string& fg = "checkboxFG");

  void update_size() override;
  void update_position() override;

  void on_select();
  void on_unselect();
  // Brings the switch to the state b, with every consequence of a tap; a switch already in that
  // state does nothing, so linked switches cannot loop.
  void set_enabled(bool b);
  // Shows the bound flag again, or else the bound setting.
  void refresh();
  bool is_selected() const;
  void setCustomTouchArea(float a, float b);

  void set_pointer(bool* flag) { this->flag = flag; }
  void set_label(const std::string& text);
  void set_preference(const std::string& key) { preference = key; }
  void set_function(const Function& function) { this->function = function; }
  // The links: which switch to check or uncheck when this one is checked or unchecked.
  void set_check_on_select(Checkbox* other) { check_on_select = other; }
  void set_uncheck_on_select(Checkbox* other) { uncheck_on_select = other; }
  void set_check_on_unselect(Checkbox* other) { check_on_unselect = other; }
  void set_uncheck_on_unselect(Checkbox* other) { uncheck_on_unselect = other; }

  engine::ui::CheckBox* get_box() const { return box; }
  engine::Label* get_label() const { return label; }

 protected:
  Checkbox() = default;

 private:
  static Checkbox* build(bool* flag, const std::string& key, const std::string& label,
                         const Function& function, NodeVector* out, const std::string& bg,
                         const std::string& fg);
  bool init_switch(engine::ui::CheckBox* box, bool* flag, const std::string& key,
                   const std::string& label, const Function& function);
  bool stored_value() const;

  engine::ui::CheckBox* box = nullptr;
  engine::Label* label = nullptr;
  bool* flag = nullptr;
  std::string preference;
  Function function;
  Checkbox* check_on_select = nullptr;
  Checkbox* uncheck_on_select = nullptr;
  Checkbox* check_on_unselect = nullptr;
  Checkbox* uncheck_on_unselect = nullptr;
};

}  // namespace tumbrix
