#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Values a player might be tempted to edit (coins, achievement flags, gift time, Championship
// boards) are stored XOR-scrambled with a repeating key. This keeps them from being readable at a
// glance; it is not encryption. Scrambled text is arbitrary bytes, zero bytes included, so every
// holder must keep the exact length.

// The scrambling key: 54 lowercase letters, fixed at build time. Builds that read each other's
// files must share it.
extern const std::string_view pad;

void xor_string(std::string& text);
void encode_string(std::string& text);
void decode_string(std::string& text);
std::string get_encoded_string(std::string text);
std::string get_decoded_string(std::string text);

// Same as xor_string with another key; an empty key leaves the text unchanged.
void xor_string_with_key(std::string& text, std::string_view key);

// Scrambles with the first 8 digits of the current time in milliseconds as key and prepends that
// salt, itself scrambled with pad, so equal texts stored at different times look different.
void encode_string_with_time_salt(std::string& text);
// Undoes encode_string_with_time_salt; a text shorter than the salt becomes empty.
void decode_string_with_time_salt(std::string& text);
std::string get_time_encoded_string(std::string text);
std::string get_time_decoded_string(std::string text);

// Wall-clock readers (through the engine clock, so tests and scripts can pin it).
int64_t time_in_seconds();
int64_t time_in_milliseconds();
