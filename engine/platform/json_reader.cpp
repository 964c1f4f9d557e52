/*
 * Checks the size and bracket depth of a text before the JSON parser sees it.
 */
#include "engine/platform/json_reader.h"

namespace engine {

bool jsonTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 64, the 65th open bracket ends the scan.
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<nlohmann::json> parseJsonLimited(std::string_view text) {
  if (text.size() > kMaxJsonBytes || jsonTooDeep(text)) return std::nullopt;
  try {
    // With exceptions turned off here, a syntax error comes back as a discarded value.
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace engine
