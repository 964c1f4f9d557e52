#pragma once

#include <string>

#include "engine/ui/button.h"

// A button made from three picture paths that can answer a touch area larger than its picture
// (the engine widget's custom touch area), so small switches stay easy to hit.
class ButtonExtended : public engine::ui::Button {
 public:
  static ButtonExtended* create(const std::string& normal, const std::string& pressed = "",
                                const std::string& disabled = "");

 protected:
  ButtonExtended() = default;
};
