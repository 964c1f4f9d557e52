#include "modes/level_advanceable.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "board/playing_field.h"
#include "engine/core/clipping_rect_node.h"
#include "level/header.h"
#include "persistence/save_game.h"
#include "persistence/save_manager.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "ui_kit/score_card.h"

std::function<void(int mode)> LevelAdvanceable::start_new_game;

LevelAdvanceable::LevelAdvanceable(const LevelData& data, const LevelBools& bools)
    : Level(data, bools) {}

float LevelAdvanceable::desired_ratio() { return std::bit_cast<float>(0x3F249249u); }

void LevelAdvanceable::grow(int& width, int& height) {
  if (static_cast<float>(width) / static_cast<float>(height) > desired_ratio()) {
    ++height;
  } else {
    ++width;
  }
}

void LevelAdvanceable::determine_initial_h_and_w(int n) {
  data.width = 1;
  data.height = 1;
  for (int i = 0; i < n - 3; ++i) grow(data.width, data.height);
}

void LevelAdvanceable::implement_stage(int count, int types, int cap) {
  calculator.number_of_types = types;
  calculator.types_grow = false;
  for (int k = count; k >= 1; --k) {
    const bool capped = cap != 0 && data.width + data.height > cap;
    // Past the cap with every type in play nothing changes any more; an edited stage of two
    // billion must not keep the constructor busy.
    if (capped && calculator.number_of_types >= 9) break;
    if (!capped) grow(data.width, data.height);
    if (k % 3 == 0) calculator.number_of_types = std::min(calculator.number_of_types + 1, 9);
  }
}

void LevelAdvanceable::determine_stage(int types, int cap) {
  data.stage = UserManager::get_mode_difficulty(data.mode);
  if (data.mode == 4 && data.stage > 6) {
    AchievementManager::get_instance()->unlock("WomboCombo");
    StoreManager::get_instance()->unlock_mode(10);
  }
  if (data.mode == 3 && data.stage > 6) {
    AchievementManager::get_instance()->unlock("Mastermind");
    StoreManager::get_instance()->unlock_mode(9);
  }
  implement_stage(data.stage, types, cap);
}

// The staged constructors size the board from the stored stage; a restored game plays on at the
// size and stage it was saved with, or its board would not fit and a good save would be lost.
bool LevelAdvanceable::init_with_save(const SaveGame& save) {
  const LevelData& saved = save.data.level_data;
  data.width = saved.width;
  data.height = saved.height;
  data.stage = saved.stage;
  return Level::init_with_save(save);
}

void LevelAdvanceable::advance() { UserManager::increase_mode_difficulty(data.mode, bools.demo); }

void LevelAdvanceable::create_score_card(const std::string& text,
                                         const std::function<void()>& closing, float seconds) {
  if (score_card_shown) return;
  score_card_shown = true;
  end_prep();
  const engine::Size size(layer_size.width * 0.8f, layer_size.height * 0.35f);
  ScoreCard* card = ScoreCard::create(size, layer_center, closing, text, seconds, 0.0f);
  if (!card) {
    // Without a card the game still ends.
    if (closing) closing();
    return;
  }
  addChild(card, 12);
}

void LevelAdvanceable::create_score_card(const std::string& text) {
  create_score_card(text, [this] { game_over_animation(0.5f); }, score_card_seconds);
}

void LevelAdvanceable::end_prep() {
  savable = false;
  // A demo never owns the saved game: the player's own game stays resumable.
  if (!bools.demo) SaveManager::delete_save();
}

void LevelAdvanceable::end_without_score_card() {
  const uint64_t stage = static_cast<uint64_t>(std::max(data.stage, 0));
  calculator.score = stage;
  calculator.naked_score = stage;
  end_prep();
  game_over_animation(0.5f);
}

void LevelAdvanceable::advance_without_game_over() {
  advance_flag = false;
  ++data.stage;
  implement_stage(data.stage, 3, 0);
  recreate_field();
  // The move that emptied the board is over; the new stage is what a resumed game must show.
  move_finished = true;
  save_game();
  resume_play();
  if (data.mode == 9 && data.stage > 6) AchievementManager::get_instance()->unlock("Megamind", this);
  if (data.mode == 10 && data.stage > 6) AchievementManager::get_instance()->unlock("Combo7", this);
}

void LevelAdvanceable::recreate_field() {
  calculator.reset();
  // The board lives inside its clipping window; both go, so no old board is left drawing.
  if (board_clip) {
    board_clip->removeFromParent();
  } else if (field) {
    field->removeFromParent();
  }
  board_clip = nullptr;
  field = nullptr;
  if (header) header->removeFromParent();
  header = nullptr;
  create_header_and_field();
  init_header();
  header->set_stage(data.stage);
  generate_blocks();
}

bool LevelAdvanceable::is_restart_swipe(const engine::Vec2& begin, const engine::Vec2& end) const {
  if (bools.demo || !field) return false;
  if (begin.x - end.x <= layer_size.width / 2) return false;
  const float board_top = field->getBoundingBox().getMaxY();
  return begin.y > board_top && end.y > board_top;
}

void LevelAdvanceable::on_touch_ended(const engine::Vec2& location) {
  if (input_enabled && is_restart_swipe(touch_begin, location)) {
    restart();
    return;
  }
  Level::on_touch_ended(location);
}

// The abandoned game's save goes before the new game starts, so "CONTINUE" can never bring back
// a game the player threw away.
void LevelAdvanceable::restart() {
  pause_play();
  savable = false;
  SaveManager::delete_save();
  if (start_new_game) start_new_game(data.mode);
}

namespace StagedBonus {

uint64_t scaled(uint64_t factor, uint64_t score, double rate) {
  constexpr uint64_t top = std::numeric_limits<uint64_t>::max();
  const unsigned __int128 product = static_cast<unsigned __int128>(factor) * score;
  // Within 64 bits exactly the double arithmetic of the formula; beyond, the wider type only
  // decides whether the result still fits.
  const long double value = product <= top
                                ? static_cast<long double>(static_cast<double>(
                                      static_cast<uint64_t>(product)) * rate)
                                : static_cast<long double>(product) * rate;
  if (!(value > 0.0L)) return 0;
  if (value >= 18446744073709551616.0L) return top;
  return static_cast<uint64_t>(value);
}

uint64_t saturating_add(uint64_t a, uint64_t b) {
  constexpr uint64_t top = std::numeric_limits<uint64_t>::max();
  return a > top - b ? top : a + b;
}

}  // namespace StagedBonus
