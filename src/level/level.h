#pragma once

#include <string>
#include <utility>

#include "board/index_pair.h"
#include "engine/core/math.h"
#include "level/level_data.h"
#include "scoring/score_calculator.h"
#include "ui_kit/my_layer.h"

namespace engine {
class ClippingRectangleNode;
class EventListenerTouchOneByOne;
class EventListenerKeyboard;
class Sprite;
class Touch;
}  // namespace engine
class CongratulateLabel;
class Header;
class PlayingField;
struct SaveGame;

// One running game: the header, the board, the score and the congratulation. A finished touch
// becomes a swap or a tap, and the move then plays out as a chain of timed check steps until a
// check finds nothing; then the game is saved or it is over. Every mode is a subclass that
// overrides a few of the virtual hooks.
class Level : public MyLayer {
 public:
  Level(const LevelData& data, const LevelBools& bools);

  // Shown when no board without lines could be dealt under the game's rules.
  static constexpr const char* board_message =
      "No board without lines could be made with these rules. The game starts anyway.";

  // Starts a new game: screen nodes, a generated board and the start of play.
  bool init() override;
  // Starts a restored game: the board, score, timer and random state come from the save.
  virtual bool init_with_save(const SaveGame& save);

  // Banners hang below the header: the swaps, the score and the timer stay in sight.
  float banner_top() const override;

  // --- hooks of the modes ---
  virtual void generate_blocks();
  virtual void init_header();
  virtual void init_field();
  virtual void block_actions(float x);
  virtual void create_blocks();
  virtual bool swappable(IndexPair first, IndexPair second);
  virtual bool tappable(IndexPair cell);
  virtual void reward_swaps() {}
  virtual bool game_over_check() { return false; }
  virtual void resume_play();
  virtual void move_ended();
  virtual void game_over(float x);
  // Counts the check step in the player's statistics; a mode that keeps its games out of them
  // (Custom) or counts them apart (Freeplay) overrides it.
  virtual void update_stats();
  // The move has played out and is saved, and play is about to resume: where a mode pays for
  // the board as it now stands (the Standard family's nine-types achievements).
  virtual void move_settled() {}
  // Whether this game is kept on the device between moves; the tutorial is not.
  virtual bool saves_game() const { return true; }

  // --- the move cycle ---
  void pause_play();
  void move_started();
  void remove_blocks(float x);
  void move_blocks();
  void determine_special_combo_multiplier();
  void activate_special();
  void congratulate_label_update();
  int type_count(int type) const;
  // Saves the running game when it is one to keep and no move is playing out. False only when
  // the write failed: the player is then told once, through LevelHooks::save_failed, and plays
  // on; the next save that succeeds arms the message again.
  bool save_game();
  // Tells the player of a failed save once; a save that got through arms the message again.
  void note_save_outcome(bool saved);
  void game_over_animation(float x);
  // A finished game continued with bought moves.
  void revive();
  void enable_demo();
  void exit_demo();

  // --- touches ---
  using MyLayer::on_touch_ended;
  // Virtual so a mode can read a gesture off the board before the swap rules see it.
  virtual bool on_touch_began(const engine::Vec2& location);
  virtual void on_touch_ended(const engine::Vec2& location);

  // --- construction and layout ---
  bool create_nodes();
  void create_congratulate_label();
  float available_height() const;
  void calculate_header_and_field_dimensions(float& width, float& field_height,
                                             float& header_height) const;
  bool create_header_and_field();
  bool create_header(float h);
  void size_and_position_header(float h);
  bool create_field(float w, float h);
  void position_field();
  void prepare_and_start();
  void show_board_message();

  void update(float dt) override;
  void onExit() override;

  // The layer's measures, from the window and the active theme's percentages.
  const engine::Size& get_layer_size() const { return layer_size; }
  engine::Vec2 get_layer_centre() const { return layer_center; }
  const engine::Size& get_inner_size() const { return inner_size; }
  float get_margin_top() const { return margin_top; }
  float get_margin_bottom() const { return margin_bottom; }

  // Read by the script driver, the tests and the scene manager.
  PlayingField* get_field() const { return field; }
  Header* get_header() const { return header; }
  CongratulateLabel* get_congratulate_label() const { return congratulate_label; }
  ScoreCalculator& get_calculator() { return calculator; }
  const ScoreCalculator& get_calculator() const { return calculator; }
  const LevelData& get_data() const { return data; }
  LevelData& get_data() { return data; }
  const LevelBools& get_bools() const { return bools; }
  bool is_input_enabled() const { return input_enabled; }
  bool is_move_finished() const { return move_finished; }
  bool is_game_ended() const { return game_ended; }
  int get_demo_seconds() const { return demo_seconds; }
  // The finished game's result is handed on once: to the game-over screen, or to the records
  // when the game is left before that screen shows. True for the first claim only.
  bool claim_result() { return !std::exchange(result_claimed, true); }
  bool is_result_claimed() const { return result_claimed; }
  int get_demo_swaps() const { return demo_swaps; }

 protected:
  void init_touch();
  bool init_layer();
  // The step's removed blocks as lifetime swaps, destroyed blocks and experience, and
  // `swapped_in_freeplay` as Freeplay's own count.
  void record_move_step(int swapped_in_freeplay);

  CongratulateLabel* congratulate_label = nullptr;
  bool cascading = false;
  bool input_enabled = true;
  bool move_finished = true;
  bool game_ended = false;
  bool game_over_started = false;
  // Off once a game is thrown away or finished for good: leaving it must not save it again.
  bool savable = true;
  bool congratulations_enabled = true;
  LevelData data;
  LevelBools bools;
  Header* header = nullptr;
  engine::Vec2 touch_begin;
  engine::Vec2 touch_end;
  PlayingField* field = nullptr;
  // The board's window: the board node lives inside it, at the level's own coordinates.
  engine::ClippingRectangleNode* board_clip = nullptr;
  ScoreCalculator calculator;
  int demo_seconds = 45;
  int demo_swaps = 15;

 private:
  // A touch that began while input was on; only such a touch may end in a move.
  bool touch_claimed = false;
  bool result_claimed = false;
  // A failed save has been reported and no save has succeeded since.
  bool save_failure_reported = false;
  engine::EventListenerTouchOneByOne* touch_listener = nullptr;
  engine::EventListenerKeyboard* key_listener = nullptr;
};
