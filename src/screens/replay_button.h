#pragma once

#include "engine/core/math.h"
#include "ui_kit/my_node.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine
class GameOver;

// The game-over screen's big button. In Standard and Strategy, while the saved game allows it,
// it first offers extra moves for a few seconds; then, and in every other mode at once, it plays
// the mode again. Each payment is taken once: later taps wait until the screen changes, and a
// game that cannot be started gives the coins back.
class ReplayButton : public MyNode {
 public:
  static constexpr int kMovesPrice = 750;
  static constexpr int kChampionshipPrice = 1000;
  static constexpr int kTriedModePrice = 250;

  static ReplayButton* create(int mode, GameOver* screen);
  void update_size() override;
  void update_position() override;

  void initialize(const engine::Size& size, const engine::Vec2& position);
  // Three pulses, then the offer shrinks away and the button turns into the replay button.
  void disappear();
  void switch_mode(float duration);
  void button_function();

  bool offers_moves() const { return offering_moves; }
  engine::ui::Button* get_button() const { return button; }
  engine::Sprite* get_icon() const { return icon; }

 private:
  ReplayButton(int mode, GameOver* screen) : mode(mode), screen(screen) {}
  bool init_button();
  void on_tap();
  void get_moves_function();
  void replay_function();
  bool replay();
  // Gives back what this tap has taken so far.
  void refund();
  float icon_scale(float base) const;

  int mode;
  GameOver* screen;
  engine::ui::Button* button = nullptr;
  engine::Sprite* icon = nullptr;
  bool offering_moves = false;
  float base_scale = 1;
  // A tap is being carried out (paid, the next screen on its way).
  bool busy = false;
  int taken = 0;
};
