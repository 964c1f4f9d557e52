/*
 * Keeps a fixed list of tip texts in one shared object and hands them out by position.
 */
#include "screens/tip_manager.h"

TipManager* TipManager::get_instance() {
  static TipManager instance;
  return &instance;
}

// Neighbouring literals without a comma join into one tip, so a dropped comma would merge two tips
// and shift the positions after them.
TipManager::TipManager()
    : tips{
          "In puzzle and combo mode, you can reset the level by sliding from the right side of "
          "the header to the left side.",
          "Focus on making larger combos instead of just clearing blocks.",
          "You can clear special blocks for huge multipliers.",
          "You can try all the modes and themes for free in the store!",
          "The modes in Tumbrix can be vastly different from one another.",
          "In Custom mode you can customize your game to a ridiculous degree with stuff not even "
          "available in other modes.",
          std::string("Getting achievements is an easy way to earn bonus ") + "Coin" + "s.",
          "Leveling up gives great rewards and you earn experience for every destroyed block, "
          "but only when you finish a game.",
          "Tumbrix has a few secrets, surprises and hidden modes.",
      } {}

std::string TipManager::get_tip(int i) const {
  // With the nine tips above, 0 to 8 return a text, while -1 and 9 return an empty one.
  if (i < 0 || static_cast<std::size_t>(i) >= tips.size()) return "";
  return tips[static_cast<std::size_t>(i)];
}
