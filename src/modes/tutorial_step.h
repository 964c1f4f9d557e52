#pragma once

#include <functional>
#include <string>

#include "board/index_pair.h"
#include "engine/core/math.h"

class Level;
class TutorialPopup;

// One step of the tutorial: a text with a "Continue" button, or a text that asks for one swap
// (two different cells) or one tap (the same cell twice) and covers the header while it does.
struct TutorialStep {
  // A text step.
  TutorialStep(std::string text, const engine::Size& popup_size, const engine::Vec2& popup_position,
               Level* level, std::function<void()> continue_action);
  // A cell step, its text over the level's header.
  TutorialStep(std::string text, IndexPair first_cell, IndexPair second_cell, Level* level);

  // Shows the step's text on the level.
  void begin();
  void create_popup();
  // Takes the text away; the level ends the step.
  void remove_popup();

  bool is_tap() const { return has_cells && first_cell == second_cell; }
  bool is_swap() const { return has_cells && !(first_cell == second_cell); }

  std::string text;
  engine::Size popup_size;
  engine::Vec2 popup_position;
  Level* level = nullptr;
  std::function<void()> continue_action;
  TutorialPopup* popup = nullptr;
  bool has_cells = false;
  IndexPair first_cell;
  IndexPair second_cell;
  // The special block a tap step asks for (0 for other steps).
  int special = 0;
};
