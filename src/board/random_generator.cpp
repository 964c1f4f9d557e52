#include "board/random_generator.h"

#include "engine/platform/clock.h"

RandomGenerator RandomGenerator::RAND(RandomGenerator::TIME_SEEDED);

RandomGenerator::RandomGenerator(Mode mode) : mode(mode) {
  if (mode == TIME_SEEDED) {
    randomize();
  } else {
    set();
  }
}

void RandomGenerator::set() { x = FIXED_STATE; }

void RandomGenerator::randomize() {
  x = static_cast<uint32_t>(engine::Clock::nowNanoseconds() / 1000000LL);
}

uint32_t RandomGenerator::xor_shift() {
  x ^= x << 16;
  x ^= x >> 5;
  x ^= x << 1;
  return x;
}

uint32_t RandomGenerator::get_number(uint32_t low, uint32_t high) {
  const uint32_t span = high - low + 1u;
  // The whole 32-bit range wraps the span to 0; every value is then in range.
  if (span == 0) return low + xor_shift();
  return low + xor_shift() % span;
}

int RandomGenerator::get_type(int n) {
  // A board always has at least one type; a bad count must not divide by zero.
  const uint32_t types = n > 0 ? static_cast<uint32_t>(n) : 1u;
  return 'a' + static_cast<int>(xor_shift() % types);
}

bool RandomGenerator::roll(int n) {
  const uint32_t sides = n > 0 ? static_cast<uint32_t>(n) : 1u;
  return xor_shift() % sides == 0;
}

int RandomGenerator::random_around_value(int value, int percent) {
  const uint32_t width = static_cast<uint32_t>(2 * percent);
  const int d = static_cast<int>(get_number(0, width)) - percent;
  return static_cast<int>(static_cast<float>(value) * (1.0f - static_cast<float>(d) / 100.0f));
}
