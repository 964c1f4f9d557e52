// The move cycle: a chain of timed check steps that plays one move out.
#include "board/block.h"
#include "board/playing_field.h"
#include "engine/actions/instant_actions.h"
#include "level/congratulate_label.h"
#include "level/header.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "persistence/preference_manager.h"
#include "progress/achievement_manager.h"
#include "progress/user_manager.h"

// Play stays paused through the whole cascade; move_ended resumes it once a check finds nothing
// left to remove.
void Level::move_started() {
  header->reset_timer();
  move_finished = false;
  pause_play();
}

// One check step. Removal, fall and refill follow as delayed actions and lead back here, until a
// check removes nothing and the move or the game ends. x is the delay between removing blocks and
// letting the rest fall.
void Level::block_actions(float x) {
  calculator.reset();
  Turn& turn = calculator.turn;
  turn.lines = field->check();
  // Special removals are looked for only when no line was found, so a step handles one kind or the
  // other.
  if (turn.lines == 0) turn.specially_removed = field->check_for_special_removals();
  if (turn.lines > 0 || turn.specially_removed > 0) {
    determine_special_combo_multiplier();
    remove_blocks(x);
  } else if (game_over_check()) {
    game_over(2.5f);
  } else {
    move_ended();
  }
  // Must follow remove_blocks, which has already filled in turn.removed for this step.
  calculator.update();
  update_stats();
  header->update_strings();
  // Cascade steps and special effects earn no rewards.
  if (cascading || turn.specially_removed > 0) return;
  if (turn.removed >= 50) AchievementManager::get_instance()->unlock("Blockicide", this);
  congratulate_label_update();
  reward_swaps();
}

void Level::remove_blocks(float x) {
  calculator.turn.removed = field->remove_blocks(0.3f);
  if (calculator.turn.removed == 0) return;
  runDelayedAction(x, engine::CallFunc::create([this] { move_blocks(); }));
}

void Level::move_blocks() {
  field->move_blocks(0.2f);
  // The wait equals the time given to the field, so the refill comes after the fall.
  runDelayedAction(0.2f, engine::CallFunc::create([this] { create_blocks(); }));
}

// Only the first refill of a move can place a special block, with the combo level the swap
// itself reached.
void Level::create_blocks() {
  field->create_blocks(calculator.number_of_types);
  if (!cascading && calculator.turn.specially_removed == 0) activate_special();
  // Set after the test above, so the first refill still counts as the swap's own; later steps then
  // return from block_actions before any reward.
  cascading = true;
  runDelayedAction(0.001f, engine::CallFunc::create([this] { block_actions(0.3f); }));
}

void Level::determine_special_combo_multiplier() {
  calculator.add_special_combo_multiplier(field->line_types);
  // Emptied once counted, so these lines do not raise the multiplier again in the next step.
  field->line_types.clear();
}

void Level::activate_special() {
  if (bools.specials_enabled) field->activate_special(calculator.turn.combo->special);
}

void Level::congratulate_label_update() {
  if (!congratulations_enabled || !congratulate_label || calculator.turn.small) return;
  congratulate_label->update(calculator.turn, get_layer_centre(), layer_size, window_size.height);
}

void Level::update_stats() { record_move_step(0); }

void Level::record_move_step(int swapped_in_freeplay) {
  const int removed = calculator.turn.removed;
  UserManager::add_move_step(2, removed, removed, swapped_in_freeplay);
}

int Level::type_count(int type) const {
  int count = 0;
  for (int r = 0; r < field->rows; ++r) {
    for (const Block* block : field->items[r]) count += block->type == type ? 1 : 0;
  }
  return count;
}

void Level::move_ended() {
  move_finished = true;
  save_game();
  move_settled();
  // Comes last because a mode may end the game here instead of resuming, as Combo does.
  resume_play();
}

void Level::game_over(float x) {
  move_finished = true;
  game_over_animation(x);
}

void Level::game_over_animation(float x) {
  pause_play();
  if (bools.demo) {
    exit_demo();
  } else if (!game_over_started) {
    const float speed = PreferenceManager::get_instance()->get_animation_speed();
    // The animation speed scales the requested time: a speed of 0.5 with x = 2.5 passes 1.25. The
    // time fall_out returns then delays the hand-over to the next screen.
    const float t = field->fall_out(speed * x);
    // Mode and score are copied now, so the delayed action reports the result as it stood at the
    // end and does not touch the level.
    const int mode = data.mode;
    const Score score = calculator.get_score();
    runDelayedAction(t, engine::CallFunc::create([mode, score] {
      if (LevelHooks::game_over) LevelHooks::game_over(mode, score);
    }));
  }
  game_ended = true;
  // Set after the test above, so a second call neither drops the blocks nor reports the result
  // again.
  game_over_started = true;
}

void Level::revive() {
  field->reset_opacity();
  calculator.swaps_left = 10;
  header->set_time(static_cast<float>(UserManager::get_starting_time()));
  game_ended = false;
  // With both flags cleared, the revived game can end, animate and report once more.
  game_over_started = false;
  prepare_and_start();
}

void Level::enable_demo() {
  bools.demo = true;
  // Leaves when the time is up; a demo whose game ends sooner leaves through game_over_animation.
  runDelayedAction(static_cast<float>(demo_seconds),
                   engine::CallFunc::create([this] { exit_demo(); }));
}

void Level::exit_demo() {
  if (LevelHooks::leave) LevelHooks::leave();
}
