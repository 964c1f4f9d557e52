#include "modes/tutorial_step.h"

#include "level/header.h"
#include "level/level.h"
#include "modes/tutorial_popup.h"

namespace {

constexpr int kPopupZOrder = 7;

}  // namespace

TutorialStep::TutorialStep(std::string text, const engine::Size& popup_size,
                           const engine::Vec2& popup_position, Level* level,
                           std::function<void()> continue_action)
    : text(std::move(text)),
      popup_size(popup_size),
      popup_position(popup_position),
      level(level),
      continue_action(std::move(continue_action)) {}

// The header says nothing the player needs while a cell step is asking for a move, and it is
// the one place on the screen that never hides a cell.
TutorialStep::TutorialStep(std::string text, IndexPair first_cell, IndexPair second_cell,
                           Level* level)
    : text(std::move(text)),
      level(level),
      has_cells(true),
      first_cell(first_cell),
      second_cell(second_cell) {
  const engine::Rect box = level->get_header()->getBoundingBox();
  popup_size = box.size;
  popup_position = engine::Vec2(box.getMidX(), box.getMidY());
}

void TutorialStep::begin() { create_popup(); }

void TutorialStep::create_popup() {
  remove_popup();
  popup = TutorialPopup::create(text, popup_size, popup_position, continue_action);
  if (popup) level->addChild(popup, kPopupZOrder);
}

void TutorialStep::remove_popup() {
  if (!popup) return;
  popup->removeFromParentAndCleanup(true);
  popup = nullptr;
}
