#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "flow/result_screen.h"
#include "scoring/score.h"
#include "screens/reward_popup.h"

namespace engine {
class Label;
}
class ChampionshipReward;
class MenuButton;
class ProgressBar;
class ReplayButton;

// The end of a game: score and high score, the experience bar with the levels gained and their
// rewards, the Championship prize, the replay button (first offering extra moves where the mode
// allows) and the way back to the menu. The game is recorded exactly once, when the replay
// button takes over or, at the latest, when the screen is left; never after extra moves were
// bought, and not when the store was only opened over it.
class GameOver : public ResultScreen {
 public:
  static GameOver* create(int mode, const Score& score);

  void onEnter() override;
  void onExit() override;
  void on_back_key() override;
  void temporary_exit() override { left_for_a_while = true; }

  // Records the game and builds the rest of the screen, once.
  void commit_values();
  // What recording a game means; also used when a finished game is left without this screen.
  static void commit_values_static(const Score& score, int mode);
  static void championship_game_over(const Score& score);
  static int championship_reward(std::uint64_t score);
  // The experience bar's fill: the share of the level's experience, kept within 0 to 1.
  static float bar_percentage(std::int64_t experience, int level);

  void set_revived(bool value) { revived = value; }
  void set_back_key_enabled(bool enabled) { back_key_enabled = enabled; }
  bool is_committed() const { return committed; }
  bool is_revived() const { return revived; }
  bool is_left_for_a_while() const { return left_for_a_while; }
  int get_mode() const { return mode; }
  const Score& get_score() const { return score; }
  ReplayButton* get_replay_button() const { return replay_button; }
  RewardPopup* get_reward_popup() const { return reward_popup.get(); }
  ProgressBar* get_progress_bar() const { return progress_bar; }
  ChampionshipReward* get_championship_reward() const { return championship_widget; }

 protected:
  bool init() override;

 private:
  GameOver(int mode, const Score& score) : ResultScreen(false), mode(mode), score(score) {}
  void create_remaining_nodes();
  void create_score_labels();
  void create_reward_popup();
  void create_progress_bar();
  void create_back_button();
  void create_championship_reward();

  std::int64_t old_exp = 0;
  int old_level = 0;
  int mode;
  Score score;
  bool revived = false;
  bool committed = false;
  bool left_for_a_while = false;
  bool back_key_enabled = true;
  ReplayButton* replay_button = nullptr;
  engine::Label* score_label = nullptr;
  engine::Label* high_score_label = nullptr;
  ProgressBar* progress_bar = nullptr;
  ChampionshipReward* championship_widget = nullptr;
  // Kept after the popup closes, so the cards can still be asked whether they have paid.
  engine::RefPtr<RewardPopup> reward_popup;
};
