/*
 * Plays a fixed script on a fixed board. The steps wait in a queue whose back is the current one:
 * begin_step shows it and lights its cells, and swappable and tappable accept only what it asks
 * for. A finished move or a press on "Continue" calls end_step, which dims the board, drops the
 * step and begins the next. When the queue is empty, finish records the completion and leaves
 * after a short delay. Once no step is left, swaps and taps are refused.
 */
#include "modes/level_tutorial.h"

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/actions/instant_actions.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "level/header.h"
#include "level/level_hooks.h"
#include "progress/achievement_manager.h"
#include "progress/user_manager.h"

namespace {

std::uint64_t frame_now() { return engine::Director::getInstance()->getTotalFrames(); }

}  // namespace

LevelTutorial::LevelTutorial(const LevelData& data, const LevelBools& bools) : Level(data, bools) {}

bool LevelTutorial::init() {
  if (!Level::init()) return false;
  // Set after the base init, whose own count would otherwise win, and mirrored into the level data
  // for the same reason as in the timed modes.
  calculator.swaps_left = 10;
  data.swaps = calculator.swaps_left;
  header->enable_modules(Header::SWAPS);
  header->update_strings();
  create_steps();
  // Needs the finished queue and a dealt board, because starting a step can light or change cells.
  begin_step();
  return true;
}

// The fixed generator deals the same reservoir in every run, which is what puts the scripted
// special blocks where the steps ask for them.
void LevelTutorial::generate_blocks() {
  // Must be set before the base class deals, since the deal draws from this generator.
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  field->opacity = dim_opacity;
  Level::generate_blocks();
  const int rows = field->rows;
  for (int i = 0; layout[i] != '\0' && i < rows * field->columns; ++i) {
    // The text runs from the top row down while row 0 is the bottom one. With 9 rows and 6
    // columns, index 0 lands in row 8, column 0, and index 53 in row 0, column 5.
    const int row = rows - 1 - i / field->columns;
    Block* block = field->items[row][i % field->columns];
    block->change_type(layout[i]);
  }
  darken_blocks();
}

bool LevelTutorial::swappable(IndexPair first, IndexPair second) {
  const TutorialStep* step = current_step();
  if (!step || !step->is_swap()) return false;
  // The player may start the swap from either of the two cells.
  return (first == step->first_cell && second == step->second_cell) ||
         (first == step->second_cell && second == step->first_cell);
}

bool LevelTutorial::tappable(IndexPair cell) {
  const TutorialStep* step = current_step();
  return step && step->is_tap() && cell == step->first_cell;
}

void LevelTutorial::reward_swaps() { calculator.add_moves(); }

void LevelTutorial::move_ended() {
  // The script moves on before the base class finishes the move. After the last step the queue is
  // empty and there is nothing to end.
  if (!steps.empty()) end_step();
  Level::move_ended();
}

void LevelTutorial::add_text_step(const char* text) {
  const engine::Size size(layer_size.width * 0.7f, layer_size.height * 0.32f);
  // The callback holds a bare pointer to the level, so the step must not outlive it; the level's
  // own queue keeps the step.
  steps.emplace_back(text, size, layer_center, this, [this] { continue_pressed(); });
}

void LevelTutorial::add_cell_step(const char* text, IndexPair first, IndexPair second,
                                  int special) {
  steps.emplace_back(text, first, second, this);
  steps.back().special = special;
}

// Pushed last to first: the current step is the back of the queue.
void LevelTutorial::create_steps() {
  steps.clear();
  add_text_step("That's it!\nTold you it was short.\nGood luck and have fun swapping!");
  add_text_step(
      "In Standard mode you'll also have a swap timer. If it reaches 0 you'll lose a swap. When "
      "you run out of swaps, the game is over.");
  add_cell_step(
      "On the other hand, when you don't make combos or cascades, you're just wasting swaps.",
      {7, 3}, {6, 3});
  add_cell_step("Cascades can also give huge scores, but they don't award specials or swaps.",
                {6, 1}, {6, 2});
  add_cell_step("Cascades can also give huge scores, but they don't award specials or swaps.",
                {3, 2}, {3, 3});
  add_text_step(
      "As your score increases, more and more different blocks will start appearing and your "
      "multiplier will increase. This is denoted by the stage.");
  add_cell_step(
      "That last combo just earned us 20 swaps and an incredibly powerful special block! Let's "
      "give it a tap.",
      {6, 4}, {6, 4}, Special::BLACK_HOLE);
  add_text_step(
      "The larger the combo, the more swaps you're awarded and the better special blocks you "
      "get. Your score is also increased exponentially!");
  add_cell_step(
      "Breaking big combos rewards you with even more swaps and even better special blocks!",
      {2, 2}, {3, 2});
  add_cell_step(
      "You were awarded three swaps and a special block! Let's try it out - just tap on it.",
      {8, 5}, {8, 5}, Special::ROW_CLEAR);
  // The step before turned row 0 from bcabcb into bcacbb. Swapping its c with the b above gives
  // bcabbb, and row 1 goes from dbabcc to dbaccc: three b and three c in a single move.
  add_cell_step("This allows you to set up combos. Try swapping vertically now.", {0, 3}, {1, 3});
  add_cell_step(
      "You can swap blocks even if the swap won't destroy anything. Try swapping the highlighted "
      "blocks now.",
      {0, 3}, {0, 4});
  add_text_step(
      "Welcome to Tumbrix!\n\nTumbrix is a difficult game and it's different than what you "
      "expect so it's advisable you finish this very short tutorial.\n\nPlus you'll get a "
      "reward!");
}

void LevelTutorial::begin_step() {
  if (steps.empty()) return;
  TutorialStep& step = steps.back();
  // Noted before the step appears, so that continue_pressed can tell a press from this same frame
  // apart from a later one.
  step_began_frame = frame_now();
  step.begin();
  if (!step.has_cells) return;
  // The special block is put in place before the cell is lit, so the change of type cannot come
  // after the opacity is set.
  if (step.is_tap()) ensure_special(step);
  set_step_blocks_opacity(255);
}

void LevelTutorial::ensure_special(const TutorialStep& step) {
  Block* block = field->items[step.first_cell.row][step.first_cell.column];
  // A special block already there is kept even if it is of another kind, and a step that names
  // none leaves the cell alone.
  if (block->is_special() || step.special == 0) return;
  block->change_type(step.special);
}

void LevelTutorial::end_step() {
  if (steps.empty()) return;
  darken_blocks();
  // darken_blocks passes over empty cells, so the step's own two are dimmed directly. This has to
  // happen before the pop, because the cells are read from the back of the queue.
  if (steps.back().has_cells) set_step_blocks_opacity(dim_opacity);
  steps.back().remove_popup();
  steps.pop_back();
  // The popped step was the current one, so the new back is the next lesson; an empty queue means
  // the script is done.
  if (steps.empty()) {
    finish();
  } else {
    begin_step();
  }
}

void LevelTutorial::continue_pressed() {
  const TutorialStep* step = current_step();
  // A second press in the frame that brought the next text belongs to the text before it.
  if (!step || step->has_cells || frame_now() == step_began_frame) return;
  end_step();
}

// The return is an action of the level itself, and it leaves only while the level is still the
// running screen, so a player who already left with the back key is not taken a screen further
// back.
void LevelTutorial::finish() {
  AchievementManager::get_instance()->unlock("Rookie", this);
  // Both records are written before the delay, so leaving early does not lose them.
  UserManager::set_tutorial_completed(true);
  runDelayedAction(return_delay, engine::CallFunc::create([this] {
                     const auto* running = engine::Director::getInstance()->getRunningScene();
                     if (running && getParent() == running && LevelHooks::leave) {
                       LevelHooks::leave();
                     }
                   }));
}

void LevelTutorial::darken_blocks() {
  for (int r = 0; r < field->rows; ++r) {
    for (Block* block : field->items[r]) {
      // Empty cells are skipped, so that they are not made visible.
      if (block->type != 0) block->set_visible(dim_opacity);
    }
  }
}

void LevelTutorial::set_step_blocks_opacity(int opacity) {
  if (steps.empty() || !steps.back().has_cells) return;
  const TutorialStep& step = steps.back();
  // A tap step names the same cell twice, so the loop just sets that one again.
  for (IndexPair cell : {step.first_cell, step.second_cell}) {
    field->items[cell.row][cell.column]->set_visible(opacity);
  }
}
