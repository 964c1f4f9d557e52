#pragma once

#include <cstdint>

// The 32-bit xorshift generator behind every chance in the game. Every Championship board and the
// tutorial replay from the fixed state, so the shift steps and the one-step-per-draw rule are part
// of the game and must never change.
class RandomGenerator {
 public:
  using Mode = int;
  static constexpr Mode TIME_SEEDED = 0;
  static constexpr Mode FIXED = 1;  // any non-zero mode behaves as FIXED
  static constexpr uint32_t FIXED_STATE = 0xD80A2F17u;

  // Serves every chance that does not belong to a board (gifts, level-up rewards).
  static RandomGenerator RAND;

  explicit RandomGenerator(Mode mode = TIME_SEEDED);

  // Back to the fixed starting state.
  void set();
  // Seeds from the clock: the low 32 bits of the time in milliseconds.
  void randomize();
  // The saved game keeps the state so a restored game gets exactly the blocks it would have had.
  void set_x(uint32_t value) { x = value; }
  uint32_t get_x() const { return x; }
  Mode get_mode() const { return mode; }

  uint32_t xor_shift();
  // A whole number from low to high inclusive.
  uint32_t get_number(uint32_t low, uint32_t high);
  // A normal block type among the first n: 'a' ... 'a' + n - 1.
  int get_type(int n);
  // True with a chance of 1 in n.
  bool roll(int n);
  // value moved by up to +-percent per cent.
  int random_around_value(int value, int percent);

 private:
  Mode mode;
  uint32_t x = FIXED_STATE;
};
