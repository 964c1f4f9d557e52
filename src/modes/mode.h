#pragma once

#include <map>
#include <string>

// One entry of the mode table: what the mode selection, the store and the statistics show for a
// mode number. The id is the record's own (leaderboards are keyed by it), not the mode number.
struct Mode {
  Mode(std::string name, int id, std::string description)
      : id(id), name(std::move(name)), description(std::move(description)) {}
  Mode(std::string name, int id, int price, std::string description)
      : id(id), name(std::move(name)), description(std::move(description)), price(price) {}

  int id;
  std::string name;
  std::string description;
  int price = 0;  // coins to unlock it in the store; 0 for a mode that is never sold
};

// Strategy's extra starting swaps: its rules and its description share the number.
constexpr int strategy_swap_bonus = 90;

// Mode number to record, in ascending mode number. Filled before the first screen, never changed.
extern const std::map<int, Mode*> Modes;
extern const std::map<int, Mode*> HardcoreModes;

// The record id under a mode number, looked up in Modes and then HardcoreModes; 0 when neither
// lists it (the tutorial, unknown numbers).
int get_mode_id(int number);
