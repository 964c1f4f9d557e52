/*
 * Keeps one shared set of replaceable callbacks, built on first use.
 */
#include "board/board_services.h"

// Each member gets a callable, because calling an empty std::function throws.
BoardServices BoardServices::none() {
  BoardServices services;
  services.block_sprite = [](int) { return std::string(); };
  services.sprite = [](const std::string&) { return std::string(); };
  services.play_sound = [](const std::string&) {};
  services.forbid_same_type_swaps = [] { return false; };
  services.unlock_achievement = [](const std::string&) {};
  services.add_currency = [](int) {};
  services.count_black_hole = [] {};
  return services;
}

BoardServices& BoardServices::get() {
  static BoardServices services = none();
  return services;
}

// Assigns into the shared object, so references from get() stay valid.
void BoardServices::reset() { get() = none(); }
