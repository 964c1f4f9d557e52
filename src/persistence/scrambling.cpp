/*
 * Scrambles text in place by XOR with a repeating key and, in the salted form, stores a key taken
 * from the clock in front of the text. Encoding and decoding are the same operation, so applying
 * either twice restores the text.
 */
#include "persistence/scrambling.h"

#include "engine/platform/clock.h"

#ifndef TUMBRIX_SCRAMBLE_PAD
#error "TUMBRIX_SCRAMBLE_PAD must be defined by the build"
#endif

namespace {

constexpr std::string_view kPad = TUMBRIX_SCRAMBLE_PAD;

// Evaluated by the static_assert below, so an unsuitable key stops the build.
constexpr bool is_valid_pad(std::string_view key) {
  if (key.size() != 54) return false;
  for (char c : key) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}
static_assert(is_valid_pad(kPad), "the scrambling key must be exactly 54 lowercase letters");

constexpr std::size_t kSaltLength = 8;

}  // namespace

const std::string_view pad = kPad;

void xor_string_with_key(std::string& text, std::string_view key) {
  // Without this return, the modulo below would divide by zero.
  if (key.empty()) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
  }
}

void xor_string(std::string& text) { xor_string_with_key(text, kPad); }
void encode_string(std::string& text) { xor_string(text); }
void decode_string(std::string& text) { xor_string(text); }

std::string get_encoded_string(std::string text) {
  encode_string(text);
  return text;
}

std::string get_decoded_string(std::string text) {
  decode_string(text);
  return text;
}

void encode_string_with_time_salt(std::string& text) {
  const int64_t now = time_in_milliseconds();
  // The sign is dropped because a minus would take the place of a digit.
  std::string salt = std::to_string(now < 0 ? -now : now);
  // Clocks before 1973 give fewer than 8 digits; pad so the salt always has its full length.
  if (salt.size() < kSaltLength) salt.insert(0, kSaltLength - salt.size(), '0');
  // Keeps the leading digits: 1700000000123 becomes 17000000.
  salt.resize(kSaltLength);
  // The text is combined with the plain salt, so this must come before the salt itself is
  // scrambled.
  xor_string_with_key(text, salt);
  encode_string(salt);
  text.insert(0, salt);
}

void decode_string_with_time_salt(std::string& text) {
  if (text.size() < kSaltLength) {
    text.clear();
    return;
  }
  std::string salt = text.substr(0, kSaltLength);
  // The salt has to be plain again before it can serve as the key.
  decode_string(salt);
  text.erase(0, kSaltLength);
  xor_string_with_key(text, salt);
}

std::string get_time_encoded_string(std::string text) {
  encode_string_with_time_salt(text);
  return text;
}

std::string get_time_decoded_string(std::string text) {
  decode_string_with_time_salt(text);
  return text;
}

int64_t time_in_seconds() { return engine::Clock::nowNanoseconds() / 1000000000LL; }

int64_t time_in_milliseconds() { return engine::Clock::nowNanoseconds() / 1000000LL; }
