/*
 * Runs a game that its first block-destroying move decides. reward_swaps notes that move, and
 * resume_play, reached once the cascade has settled, ends the game instead of returning control;
 * the countdown running out leads to the same game_over. The result is then scored, and a large
 * enough cleared share calls advance. In the hardcore class advance only sets a flag, which
 * chooses between the next board and the end.
 */
#include "modes/level_combo.h"

#include <cmath>

#include "board/playing_field.h"
#include "level/header.h"
#include "persistence/save_game.h"
#include "progress/achievement_manager.h"
#include "progress/format_with_commas.h"

LevelCombo::LevelCombo(const LevelData& data, const LevelBools& bools) : LevelTopless(data, bools) {
  advance_flag = false;
  combo_move_finished = false;
  // Six growth steps from 1 x 1 give a 3 x 5 board. This must come before determine_stage, which
  // grows it further until width plus height exceeds 32.
  determine_initial_h_and_w(9);
  determine_stage(3, 32);
}

// The fraction is cut off: of 15 blocks, 4 left gives 73 and misses the next stage, 3 left gives
// 80 and reaches it.
int LevelCombo::cleared_percentage(int n, int r) {
  if (n <= 0) return 0;
  return static_cast<int>(static_cast<float>(n - r) * 100.0f / static_cast<float>(n));
}

// For example, 1,000 points with 100 seconds left give 1,000 x 200 x 0.15 = 30,000.
uint64_t LevelCombo::time_bonus(uint64_t s, float t) {
  const float taken = static_cast<float>(s) * (300.0f - t);
  const float bonus = static_cast<float>(static_cast<double>(taken) * 0.15);
  if (!(bonus > 0.0f)) return 0;
  // Tested before the cast, since converting a float beyond 64 bits is undefined.
  if (bonus >= 18446744073709551616.0f) return UINT64_MAX;
  return static_cast<uint64_t>(bonus);
}

uint64_t LevelCombo::types_bonus(uint64_t s, int t) {
  return StagedBonus::scaled(s, static_cast<uint64_t>(t > 0 ? t : 0), 0.15);
}

std::string LevelCombo::card_text(uint64_t time, uint64_t types, int n, int r) {
  const int p = cleared_percentage(n, r);
  std::string text = "Time taken bonus: " +
                     format_with_commas(static_cast<unsigned long long>(time)) +
                     "\nNumber of types bonus: " +
                     format_with_commas(static_cast<unsigned long long>(types)) +
                     "\n\nCleared: " + std::to_string(p) + "% blocks (" + std::to_string(n - r) +
                     "/" + std::to_string(n) + ")";
  if (p > 74) text += "\n\nCleared more than 75% blocks!\n\nIncreasing stage :)";
  return text;
}

// A damaged or edited save must not start the clock outside its range.
bool LevelCombo::init_with_save(const SaveGame& save) {
  const float t = save.data.level_data.time_left;
  data.time_left = std::isnan(t) ? 0.0f : std::fmin(std::fmax(t, 0.0f), countdown);
  return LevelTopless::init_with_save(save);
}

void LevelCombo::init_field() {
  Level::init_field();
  field->swapping_mode = SwappingMode::COMPLETELY_FREE;
}

void LevelCombo::init_header() {
  Level::init_header();
  header->enable_modules(Header::BAR | Header::STAGE);
  header->set_stage(data.stage);
  header->set_bar_mode(TimerBar::WHOLE_GAME);
  header->set_allowed_timer_time(countdown);
  header->set_timer_function([this] {
    header->update_strings();
    game_over(2.5f);
  });
}

// Runs for the swap's own check step, before the cascade; a swap that matches nothing leaves the
// flag down and play goes on.
void LevelCombo::reward_swaps() {
  if (calculator.turn.lines > 0 || calculator.turn.specially_removed > 0) {
    combo_move_finished = true;
  }
}

void LevelCombo::resume_play() {
  if (combo_move_finished) {
    game_over(2.5f);
    return;
  }
  Level::resume_play();
}

void LevelCombo::game_over(float) {
  // The clock and a settled move can both end the game; only the first may add bonuses and raise
  // the stage.
  if (game_ended) return;
  const std::string text = prepare_score_card();
  create_score_card(text);
  move_finished = true;
  game_ended = true;
}

std::string LevelCombo::prepare_score_card() {
  // Play is paused before the clock is read for the time bonus.
  pause_play();
  const int r = remaining_blocks();
  if (r == 0) AchievementManager::get_instance()->unlock("OffByNone", this);
  const int n = field->rows * field->columns;
  // Both bonuses are computed from the score before either is added.
  const uint64_t s = calculator.score;
  const uint64_t time = time_bonus(s, header->get_time());
  const uint64_t types = types_bonus(s, calculator.number_of_types);
  // The card's bonuses count: they go onto the score the player sees, as Puzzle's do.
  calculator.score =
      StagedBonus::saturating_add(calculator.score, StagedBonus::saturating_add(time, types));
  header->update_strings();
  // The same whole-number test as in card_text, so the card announces a new stage exactly when one
  // is granted.
  if (cleared_percentage(n, r) > 74) advance();
  return card_text(time, types, n, r);
}

// --- Combo Hardcore ---

LevelComboHardcore::LevelComboHardcore(const LevelData& data, const LevelBools& bools)
    : LevelCombo(data, bools) {
  advance_flag = false;
  // The base constructor has already applied the stored stage and its board size; both are
  // replaced here, giving stage 0 on a 4 x 5 board.
  this->data.stage = 0;
  determine_initial_h_and_w(10);
  implement_stage(0, 3, 0);
}

// Without the bar module or a timer function, no countdown ends this mode.
void LevelComboHardcore::init_header() {
  Level::init_header();
  header->enable_modules(Header::STAGE);
  header->set_stage(data.stage);
}

void LevelComboHardcore::game_over(float) {
  if (game_ended) return;
  prepare_score_card();
  if (advance_flag) {
    // Cleared first because advance_without_game_over calls resume_play, which would otherwise end
    // the new board at once.
    combo_move_finished = false;
    advance_without_game_over();
  } else {
    end_without_score_card();
  }
}
