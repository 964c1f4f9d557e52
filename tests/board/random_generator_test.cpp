/*
 * Pins down the numbers the generator produces, which board tests rely on to predict the blocks
 * they get. Each helper takes one xor_shift() draw and reduces it with a remainder, so two
 * generators in the same state stay in step while they draw equally often. Several tests use a
 * second generator that way as their reference.
 */
#include "board/random_generator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomGeneratorTest, FixedModeReplaysTheKnownSequence) {
  // Reference values of the xorshift (16, 5, 1) from the fixed state, worked out by hand.
  const uint32_t expected[] = {0x11ee4ab1u, 0xea8ed12cu, 0x4e8048efu,
                               0x0ae457f8u, 0xe01ddfc9u, 0x427e8b59u};
  // A mode of 7 must behave like FIXED, with the same starting state and the same sequence.
  for (RandomGenerator::Mode mode : {RandomGenerator::FIXED, 7}) {
    RandomGenerator generator(mode);
    EXPECT_EQ(generator.get_x(), 0xD80A2F17u);
    for (uint32_t value : expected) EXPECT_EQ(generator.xor_shift(), value);
  }
}

TEST(RandomGeneratorTest, EveryDrawAdvancesTheStateOnce) {
  RandomGenerator generator(RandomGenerator::FIXED);
  EXPECT_EQ(generator.get_type(4), 'b');         // 0x11ee4ab1 % 4 == 1
  EXPECT_EQ(generator.get_number(0, 4), 4u);     // 0xea8ed12c % 5 == 4
  EXPECT_FALSE(generator.roll(2));               // 0x4e8048ef is odd
  EXPECT_EQ(generator.get_number(10, 14), 13u);  // 0x0ae457f8 % 5 == 3
  // The state is the fourth reference value after four calls, so none of them drew twice or
  // skipped a draw.
  EXPECT_EQ(generator.get_x(), 0x0ae457f8u);
  generator.set();
  EXPECT_EQ(generator.get_x(), RandomGenerator::FIXED_STATE);
}

TEST(RandomGeneratorTest, DrawsStayInTheirRanges) {
  RandomGenerator generator(RandomGenerator::FIXED);
  std::set<uint32_t> numbers;
  std::set<int> types;
  std::set<int> around;
  // The fixed start makes these 5000 draws the same on every run, so expecting every value to turn
  // up cannot fail by chance.
  for (int i = 0; i < 5000; ++i) {
    numbers.insert(generator.get_number(0, 4));
    types.insert(generator.get_type(4));
    EXPECT_TRUE(generator.roll(1));
    around.insert(generator.random_around_value(1000, 25));
  }
  EXPECT_EQ(numbers, (std::set<uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(types, (std::set<int>{'a', 'b', 'c', 'd'}));
  EXPECT_GE(*around.begin(), 750);
  EXPECT_LE(*around.rbegin(), 1250);
  EXPECT_TRUE(around.count(750) && around.count(1250));  // both ends are reachable
}

TEST(RandomGeneratorTest, RandomAroundValueMovesByThePercentDrawn) {
  // d = get_number(0, 50) - 25; the result is value * (1 - d / 100).
  RandomGenerator generator(RandomGenerator::FIXED);
  RandomGenerator reference(RandomGenerator::FIXED);
  for (int i = 0; i < 200; ++i) {
    const int d = static_cast<int>(reference.xor_shift() % 51) - 25;
    // A positive d lowers the value: the first draw gives 47 - 25 = 22 and so 780. The cast
    // truncates, so the float steps matter to the exact result.
    const int expected = static_cast<int>(1000.0f * (1.0f - static_cast<float>(d) / 100.0f));
    EXPECT_EQ(generator.random_around_value(1000, 25), expected);
  }
}

TEST(RandomGeneratorTest, ZeroStateStaysZero) {
  RandomGenerator generator(RandomGenerator::FIXED);
  // Shifting and xoring zero gives zero, so every draw is 0: the lower bound, the first type and a
  // roll that succeeds.
  generator.set_x(0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(generator.xor_shift(), 0u);
    EXPECT_EQ(generator.get_number(3, 9), 3u);
    EXPECT_EQ(generator.get_type(5), 'a');
    EXPECT_TRUE(generator.roll(20));
  }
}

TEST(RandomGeneratorTest, DegenerateArgumentsNeverDivideByZero) {
  RandomGenerator generator(RandomGenerator::FIXED);
  EXPECT_EQ(generator.get_type(0), 'a');
  EXPECT_TRUE(generator.roll(0));
  RandomGenerator reference(RandomGenerator::FIXED);
  // Skip two draws, because get_type(0) and roll(0) each advance the state as well. The full range
  // has 2^32 values, a count that wraps to 0 in 32 bits, so the raw draw is expected instead of a
  // remainder.
  reference.xor_shift();
  reference.xor_shift();
  EXPECT_EQ(generator.get_number(0, 0xFFFFFFFFu), reference.xor_shift());
}

TEST(RandomGeneratorTest, TimeSeededGeneratorsStartFromTheClock) {
  RandomGenerator generator(RandomGenerator::TIME_SEEDED);
  EXPECT_EQ(generator.get_mode(), RandomGenerator::TIME_SEEDED);
  // The seed differs between runs, so only zero can be ruled out, the state the generator could
  // never leave.
  EXPECT_NE(generator.get_x(), 0u);
  EXPECT_NE(RandomGenerator::RAND.get_x(), 0u);
}

}  // namespace
