#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Numbers as players read them: digits grouped in threes with ",". Text comes back unchanged and
// a JSON value as its JSON text.
std::string format_with_commas(int value);
std::string format_with_commas(long long value);
std::string format_with_commas(unsigned long long value);
std::string format_with_commas(const std::string& value);
std::string format_with_commas(const nlohmann::json& value);
