#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Every JSON file the game reads comes from outside: over 1 MB or nested deeper than 64 levels it
// counts as broken, because deep nesting can crash the JSON library when the value is copied or
// dumped later.
constexpr std::size_t kMaxJsonBytes = 1024 * 1024;
constexpr int kMaxJsonDepth = 64;

// The parsed document, or nothing when the text is not JSON or breaks the limits. Never throws.
std::optional<nlohmann::json> parseJsonLimited(std::string_view text);

// Whether the brackets of a JSON text (outside strings) nest deeper than the limit.
bool jsonTooDeep(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
