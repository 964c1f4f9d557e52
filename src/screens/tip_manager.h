#pragma once

#include <string>
#include <vector>

// The tips the main menu's tip line cycles through.
class TipManager {
 public:
  static TipManager* get_instance();
  // Tip i (0-based); empty text past the end.
  std::string get_tip(int i) const;
  const std::vector<std::string>& get_tips() const { return tips; }

 private:
  TipManager();
  std::vector<std::string> tips;
};
