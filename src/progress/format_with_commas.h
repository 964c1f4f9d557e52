#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Numbers as players read them: digits grouped in threes with ",", a minus sign in front of the
// first group. Text comes back unchanged and a JSON value as its JSON text. The one formatter of
// the game; it sits with the progress rules, the lowest part that writes numbers for the player.
std::string format_with_commas(int value);
std::string format_with_commas(long long value);
std::string format_with_commas(unsigned long long value);
std::string format_with_commas(const std::string& value);
std::string format_with_commas(const nlohmann::json& value);
