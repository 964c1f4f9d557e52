/*
 * Checks the XOR scrambling against a repeating 54-letter key, its salted form that puts eight
 * scrambled time digits in front, and the functions that read the clock. XOR undoes itself, so
 * encoding and decoding with one key are the same step. The salted tests pin the global clock
 * first, because the salt comes from it.
 */
#include "persistence/scrambling.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/clock.h"

namespace {

TEST(Scrambling, KeyIsFiftyFourLowercaseLetters) {
  ASSERT_EQ(pad.size(), 54u);
  for (char c : pad) EXPECT_TRUE(c >= 'a' && c <= 'z') << c;
}

TEST(Scrambling, PlainOperationsKeepLengthAndUndoThemselves) {
  // Covers no text, zero bytes inside the text, text longer than the key, and the key itself,
  // which scrambles to all zeros.
  const std::string samples[] = {"", "1000", std::string("a\0b\0\0c", 6), std::string(200, 'x'),
                                 std::string(pad)};
  for (const std::string& text : samples) {
    std::string scrambled = get_encoded_string(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(get_decoded_string(scrambled), text);
    std::string in_place = text;
    encode_string(in_place);
    EXPECT_EQ(in_place, scrambled);
    decode_string(in_place);
    EXPECT_EQ(in_place, text);
  }
}

TEST(Scrambling, KeyRepeatsEveryFiftyFourBytes) {
  const std::string text(55, '\0');
  const std::string scrambled = get_encoded_string(text);
  // XOR with zero bytes exposes the key itself.
  EXPECT_EQ(scrambled.substr(0, 54), std::string(pad));
  // Index 54 is one past the key, so it wraps to the first letter.
  EXPECT_EQ(scrambled[54], pad[0]);
}

TEST(Scrambling, ByteEqualToKeyBecomesZero) {
  std::string text = "..";
  text[1] = pad[1];
  const std::string scrambled = get_encoded_string(text);
  ASSERT_EQ(scrambled.size(), 2u);
  EXPECT_EQ(scrambled[1], '\0');
  // A full stop is not a lowercase letter, so it cannot cancel against the key.
  EXPECT_NE(scrambled[0], '\0');
}

TEST(Scrambling, OtherKeyRepeatsAndEmptyKeyChangesNothing) {
  std::string text = "abcabc";
  xor_string_with_key(text, "ab");
  // Against a, b, a, b, a, b the first two letters cancel to 0; then c ^ a is 2, a ^ b and b ^ a
  // are 3, and c ^ b is 1.
  EXPECT_EQ(text, std::string("\0\0\x02\x03\x03\x01", 6));
  std::string kept = "abc";
  // An empty key needs its own path, since an index modulo its length would divide by zero.
  xor_string_with_key(kept, "");
  EXPECT_EQ(kept, "abc");
}

TEST(Scrambling, TimeSaltRoundTripsAndAddsEightBytes) {
  engine::Clock::pin(1767225600123LL * 1000000LL);
  for (const std::string& text :
       {std::string(), std::string("1000"), std::string("x\0y", 3), std::string(100, 'q')}) {
    std::string encoded = get_time_encoded_string(text);
    EXPECT_EQ(encoded.size(), text.size() + 8);
    // The salt is the first 8 digits of the time in milliseconds, scrambled with the key.
    EXPECT_EQ(get_decoded_string(encoded.substr(0, 8)), "17672256");
    EXPECT_EQ(get_time_decoded_string(encoded), text);
  }
}

TEST(Scrambling, TimeSaltDiffersBetweenTimes) {
  const std::string text = "the same text";
  engine::Clock::pin(1767225600000LL * 1000000LL);
  const std::string first = get_time_encoded_string(text);
  // The first eight of thirteen digits change once per 100 seconds. One hour moves them from
  // 17672256 to 17672292.
  engine::Clock::pin((1767225600000LL + 3600000LL) * 1000000LL);
  const std::string second = get_time_encoded_string(text);
  EXPECT_NE(first.substr(0, 8), second.substr(0, 8));
  // The salt alters the body too, not just the prefix.
  EXPECT_NE(first.substr(8), second.substr(8));
  // The clock has moved on since the first text was encoded, so decoding must take the salt from
  // the text.
  EXPECT_EQ(get_time_decoded_string(first), get_time_decoded_string(second));
}

TEST(Scrambling, TooShortSaltedTextDecodesToEmpty) {
  // Three bytes cannot hold the eight-byte salt.
  std::string text = "abc";
  decode_string_with_time_salt(text);
  EXPECT_EQ(text, "");
}

TEST(Scrambling, ClockReadersTruncateTowardZero) {
  struct Case {
    long long ns;
    int64_t seconds;
    int64_t milliseconds;
  };
  const Case cases[] = {{1767225600999999999LL, 1767225600LL, 1767225600999LL},
                        {0, 0, 0},
                        {-1500000000LL, -1, -1500}};
  for (const Case& c : cases) {
    engine::Clock::pin(c.ns);
    EXPECT_EQ(time_in_seconds(), c.seconds) << c.ns;
    EXPECT_EQ(time_in_milliseconds(), c.milliseconds) << c.ns;
  }
  // The pin is global and would otherwise outlast this test.
  engine::Clock::unpin();
}

}  // namespace
