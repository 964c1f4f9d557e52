#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>

// The one mode table of the game. The progression rules (statistics, the store, leaderboards)
// read it as well as the modes and the screens, so it sits down here with them; header-only, as
// plain records are.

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

namespace mode_table {

// The descriptions are display text; where they differ from the rules (Time Attack runs 100
// seconds), the rules govern and the texts stay as players know them.
inline std::string championship_description() {
  const std::string coin = "Coin";
  return "In this mode, the blocks are the same for every play/player and no user bought bonuses "
         "apply. Otherwise, the rules are the same as Standard mode. Play well and win back " +
         coin + "\nTop 50%% - 1000 " + coin + "\nTop 20%% - 2500 " + coin + "\nTop 10%% - 5000 " +
         coin + "\nTop 5%% - 10000 " + coin + "\nTop 1%% - 20000 " + coin;
}

// The records live for the whole run, as the tables they stand for; a deque never moves what it
// holds, so the tables' pointers stay good.
inline Mode* keep(Mode mode) {
  static std::deque<Mode> records;
  records.push_back(std::move(mode));
  return &records.back();
}

inline std::map<int, Mode*> make_modes() {
  return {
      {1, keep(Mode("Standard", 0,
                    "In standard mode you start with 10 swaps. Combos award swaps and you have 30 "
                    "seconds to make each move, although this time decreases the further you get. "
                    "The number of different pieces that appear also increases."))},
      {2, keep(Mode("Championship", 1, championship_description()))},
      {3, keep(Mode("Puzzle", 2, 32000,
                    "In this mode, no new blocks get spawned. The goal is to completely clear the "
                    "board of all blocks using as few swaps as possible. The game ends when the "
                    "board is clear or when there are no more possible swaps left."))},
      {4, keep(Mode("Combo", 3, 20000,
                    "In this mode you're free to swap any piece with any other piece. Your goal is "
                    "to initiate the largest possible combo in one move. The game ends after a "
                    "move in which any blocks are destroyed and you advance if you manage to clear "
                    "at least 75%% blocks. The score is calculated depending on the combo and the "
                    "difficulty involved."))},
      {5, keep(Mode("Strategy", 4, 25000,
                    "In this mode, you get " + std::to_string(strategy_swap_bonus) +
                        " swaps to start. There's no timer but you cannot gain new swaps. Every "
                        "move has to be carefully considered."))},
      {6, keep(Mode("Time Attack", 5, 40000,
                    "In this mode you try to get the highest score you can in 60 seconds. There is "
                    "no move counter."))},
      {7, keep(Mode("Freeplay", 6, 12000,
                    "In this mode there is no timer or move counter. (You can't lose)"))},
      {8, keep(Mode("Custom", 7, 25000,
                    "In this mode you can customize the size of the playing field and tweak other "
                    "game options. \n\nWARNING:\nCertain combinations can cause field generation "
                    "to be slow or even impossible."))},
  };
}

inline std::map<int, Mode*> make_hardcore_modes() {
  return {
      {9, keep(Mode("Puzzle Hardcore", 100, 32000,
                    "Just like puzzle but keeps increasing in difficulty when you get perfect "
                    "scores. As soon as you don't get a perfect score, it's game over."))},
      {10, keep(Mode("Combo Hardcore", 101, 32000,
                     "Just like Combo but keeps increasing in difficulty when you score above 80%. "
                     "As soon as you don't, it's game over."))},
  };
}

}  // namespace mode_table

// Mode number to record, in ascending mode number. Filled before the first screen, never changed.
inline const std::map<int, Mode*> Modes = mode_table::make_modes();
inline const std::map<int, Mode*> HardcoreModes = mode_table::make_hardcore_modes();

// The record id under a mode number, looked up in Modes and then HardcoreModes; 0 when neither
// lists it (the tutorial, unknown numbers).
inline int get_mode_id(int number) {
  if (auto it = Modes.find(number); it != Modes.end()) return it->second->id;
  if (auto it = HardcoreModes.find(number); it != HardcoreModes.end()) return it->second->id;
  return 0;
}
