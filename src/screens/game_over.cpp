/*
 * Shows the end of a game in two stages. The first stage, init, notes the experience and level the
 * bar will start from and puts up only the replay button. The second, commit_values, records the
 * game through GameResult and then builds the labels, popup, bar, menu button and prize from what
 * UserManager holds by then, so recording has to come first. If the second stage never runs,
 * leaving the screen does the recording alone. The flags revived, committed and left_for_a_while
 * decide whether that still has to happen.
 */
#include "screens/game_over.h"

#include <algorithm>

#include "engine/core/label.h"
#include "engine/director/director.h"
#include "flow/game_result.h"
#include "flow/scene_manager.h"
#include "presentation/audio_manager.h"
#include "progress/format_with_commas.h"
#include "progress/user_manager.h"
#include "screens/championship_reward.h"
#include "screens/replay_button.h"
#include "screens/reward_popup.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/progress_bar.h"

// Gives null when init fails, which includes the case that no replay button could be made; the
// half-built screen is deleted here and never reaches the autorelease pool.
GameOver* GameOver::create(int mode, const Score& score) {
  auto* screen = new GameOver(mode, score);
  if (!screen->init()) {
    delete screen;
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

bool GameOver::init() {
  if (!ResultScreen::init()) return false;
  // Both are read before the game is recorded. Read later, they could already include this game,
  // and the bar would have no earlier state to start its animation from.
  old_exp = UserManager::get_old_exp();
  old_level = UserManager::get_level();
  AudioManager::play_music("game_over", false);
  create_background("background");
  replay_button = ReplayButton::create(mode, this);
  if (replay_button == nullptr) return false;
  replay_button->initialize(engine::Size(layer_size.height * 0.25f, layer_size.width / 3),
                            layer_center);
  return true;
}

// Coming back ends a temporary exit: with the flag cleared, the next exit counts as the real one
// and settles the game and its rewards.
void GameOver::onEnter() {
  ResultScreen::onEnter();
  left_for_a_while = false;
}

void GameOver::onExit() {
  if (!left_for_a_while) {
    // Uses the static version because only the recording is wanted here; building labels and
    // buttons for a screen that is going away would be pointless.
    if (!revived && !committed) commit_values_static(score, mode);
    // Independent of the recording above: the popup exists only after commit_values has run, so
    // rewards still waiting in it are settled even when the game is already committed.
    if (reward_popup) reward_popup->pay_uncollected();
  }
  ResultScreen::onExit();
}

void GameOver::on_back_key() {
  if (!back_key_enabled) return;
  // Started straight into a game, there is no menu below: the way back builds one.
  if (engine::Director::getInstance()->getSceneStackSize() <= 1) {
    SceneManager::return_to_main_menu();
    return;
  }
  SceneManager::previous_scene();
}

void GameOver::commit_values() {
  // A second call must do nothing, or the game would be recorded again and a second set of labels
  // and buttons would be added.
  if (committed) return;
  commit_values_static(score, mode);
  create_remaining_nodes();
  if (mode == 2) create_championship_reward();
  committed = true;
}

void GameOver::commit_values_static(const Score& score, int mode) {
  GameResult::commit(score, mode);
}

void GameOver::championship_game_over(const Score& score) {
  GameResult::championship_game_over(score);
}

int GameOver::championship_reward(std::uint64_t score) {
  return GameResult::championship_reward(score);
}

// With 150 of 600 points the result is 0.25; 700 of 600 is cut to 1, and negative experience gives
// 0. The division is done in double because whole numbers would turn every partly filled bar into
// 0.
float GameOver::bar_percentage(std::int64_t experience, int level) {
  const std::int64_t needed = UserManager::calculate_exp_from_level(level);
  // A damaged level can make the denominator zero or negative; the bar then shows empty.
  if (needed <= 0) return 0.0f;
  const double fraction = static_cast<double>(experience) / static_cast<double>(needed);
  return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

// The order matters: the bar hangs below the high score label, and it reads the level after the
// popup's step has called level_up.
void GameOver::create_remaining_nodes() {
  create_score_labels();
  create_reward_popup();
  create_progress_bar();
  create_back_button();
}

void GameOver::create_score_labels() {
  score_label = create_label("Score: " + format_with_commas(static_cast<unsigned long long>(
                                             UserManager::get_last_score(mode))),
                             "gameOverScoreLabel", this);
  high_score_label = create_label(
      "High Score: " +
          format_with_commas(static_cast<unsigned long long>(UserManager::get_high_score(mode))),
      "gameOverHighScoreLabel", this);
  // Either label may be missing; the other is still sized and placed where that is possible.
  for (engine::Label* label : {score_label, high_score_label}) {
    if (label == nullptr) continue;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->scaleByHeight(layer_size.height * 0.05f, layer_size.width * 0.75f);
  }
  if (score_label) score_label->positionBelow(centerTop(), padding.y);
  if (score_label && high_score_label) high_score_label->positionBelow(score_label, padding.y);
}

void GameOver::create_reward_popup() {
  const std::vector<LevelReward> rewards = UserManager::level_up();
  RewardPopup* popup = RewardPopup::create(
      rewards, engine::Size(layer_size.width * 0.8f, layer_size.height * 0.3f), layer_center);
  if (popup == nullptr) return;
  reward_popup = popup;
  addChild(popup, RewardPopup::kZOrder);
}

void GameOver::create_progress_bar() {
  const int new_level = UserManager::get_level();
  progress_bar = ProgressBar::create(bar_percentage(old_exp, old_level),
                                     "Level: ", ProgressBar::FULL_FILLS, old_level);
  if (progress_bar == nullptr) return;
  // Three quarters of the width, and tall enough that the level under the bar can be read on
  // every window: the bar's picture alone is so thin that its label would shrink to a few pixels.
  progress_bar->set_size(engine::Size(layer_size.width * 0.75f, layer_size.height * 0.06f));
  engine::Node* above = high_score_label ? static_cast<engine::Node*>(high_score_label) : this;
  if (high_score_label) {
    progress_bar->positionBelow(above, 2 * padding.y);
  } else {
    progress_bar->positionBelow(centerTop(), 2 * padding.y);
  }
  addChild(progress_bar, 1);
  // The second argument is the number of levels gained: from level 4 to level 6 it is 2. A new
  // level below the old one counts as 0, so the number is never negative.
  progress_bar->fill_with_animation(bar_percentage(UserManager::get_exp(), new_level),
                                    std::max(0, new_level - old_level));
  // Stored only after the bar has used the old value. The next game over screen reads it in init,
  // so its bar starts where this one stops.
  UserManager::set_old_exp(UserManager::get_exp());
}

void GameOver::create_back_button() {
  MenuButton* back =
      MenuButton::createWithVoidFunction([] { SceneManager::return_to_main_menu(); }, "Main Menu");
  if (back == nullptr) return;
  back->scaleByHeight(layer_size.height * 0.12f, layer_size.width / 3);
  back->positionAbove(centerBottom(), padding.y);
  addChild(back, 1);
}

void GameOver::create_championship_reward() {
  championship_widget = ChampionshipReward::create(championship_reward(score.score));
  if (championship_widget == nullptr) return;
  // Two lines, so somewhat taller than one label line: each line then reads like the labels.
  championship_widget->scaleByHeight(layer_size.height * 0.08f, layer_size.width * 0.75f);
  // Needs create_progress_bar to have run already; without a bar the prize goes below the centre
  // of the layer instead.
  if (progress_bar) {
    championship_widget->positionBelow(progress_bar, 0);
  } else {
    championship_widget->positionBelow(layer_center, 0);
  }
  addChild(championship_widget, 1);
}
