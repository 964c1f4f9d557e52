/*
 * Turns the text of a bitmap font description into a BMFontData in one pass over its lines. For
 * each line, splitLine yields a tag and a map of key/value views, and readInt turns the fields
 * that matter into range-checked integers. Checks that span several lines, such as whether a
 * glyph's page exists, wait until the whole text is read. The first failed check ends the parse
 * with a reason in error, so a caller never gets a half-filled font.
 */
#include "engine/render/bmfont.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace engine {

namespace {

constexpr std::size_t kMaxFntBytes = 1 << 20;
constexpr int kMaxPages = 64;
constexpr int kMaxDimension = 16384;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

using Fields = std::map<std::string_view, std::string_view>;

// Splits `tag key=value key="quoted value" ...`.
std::string_view splitLine(std::string_view line, Fields& fields) {
  // The caller reuses one map for every line, so the previous line's fields must go first.
  fields.clear();
  std::size_t i = 0;
  auto skipSpace = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  const std::size_t tagStart = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  const std::string_view tag = line.substr(tagStart, i - tagStart);
  while (true) {
    skipSpace();
    if (i >= line.size()) break;
    const std::size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    const std::string_view key = line.substr(keyStart, i - keyStart);
    std::string_view value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        // A quote left open takes the rest of the line as its value.
        const std::size_t end = close == std::string_view::npos ? line.size() : close;
        value = line.substr(i + 1, end - i - 1);
        i = close == std::string_view::npos ? line.size() : close + 1;
      } else {
        const std::size_t valueStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        value = line.substr(valueStart, i - valueStart);
      }
    }
    // A repeated key keeps its last value, and a key without '=' gets an empty one. A stray '='
    // with no key is dropped after its value is consumed, so the loop still moves forward.
    if (!key.empty()) fields[key] = value;
  }
  return tag;
}

// Accepts only text that is a number from end to end: "12" passes, while "12px" and an empty value
// fail.
bool toInt(std::string_view text, long long& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars takes a minus sign but not a plus.
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// A field that must be an integer within [lo, hi] when present; `required` fails when absent.
bool readInt(const Fields& fields, std::string_view key, long long lo, long long hi, int& out,
             bool required, std::string& error) {
  auto it = fields.find(key);
  if (it == fields.end()) {
    if (required) error = "missing " + std::string(key);
    // An absent optional field counts as success and leaves out at the caller's default.
    return !required;
  }
  long long value = 0;
  if (!toInt(it->second, value) || value < lo || value > hi) {
    error = "bad value for " + std::string(key);
    return false;
  }
  // The range was checked as long long, so narrowing to int loses nothing.
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int BMFontData::kerning(std::uint32_t first, std::uint32_t second) const {
  // Uses the same packing as the parser: the order matters, so (65, 86) and (86, 65) are different
  // pairs. A pair not listed gets no adjustment.
  auto it = kernings.find((static_cast<std::uint64_t>(first) << 32) | second);
  return it != kernings.end() ? it->second : 0;
}

std::optional<BMFontData> parseBMFont(std::string_view text, std::string& error) {
  if (text.size() > kMaxFntBytes) {
    error = "font description is larger than 1 MB";
    return std::nullopt;
  }
  BMFontData font;
  bool haveCommon = false;
  int declaredPages = 0;
  std::map<int, std::string> pages;
  Fields fields;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view tag = splitLine(text.substr(start, end - start), fields);
    start = end + 1;
    if (tag == "info") {
      if (!readInt(fields, "size", -kMaxDimension, kMaxDimension, font.size, false, error)) {
        return std::nullopt;
      }
    } else if (tag == "common") {
      if (!readInt(fields, "lineHeight", 0, kMaxDimension, font.lineHeight, true, error) ||
          !readInt(fields, "base", -kMaxDimension, kMaxDimension, font.base, false, error) ||
          !readInt(fields, "scaleW", 0, kMaxDimension, font.scaleW, false, error) ||
          !readInt(fields, "scaleH", 0, kMaxDimension, font.scaleH, false, error) ||
          !readInt(fields, "pages", 0, kMaxPages, declaredPages, false, error)) {
        return std::nullopt;
      }
      haveCommon = true;
    } else if (tag == "page") {
      int id = 0;
      if (!readInt(fields, "id", 0, kMaxPages - 1, id, true, error)) return std::nullopt;
      auto file = fields.find("file");
      if (file == fields.end() || file->second.empty()) {
        error = "page without a file";
        return std::nullopt;
      }
      // Copied because the view points into text; a repeated id replaces the earlier name.
      pages[id] = std::string(file->second);
    } else if (tag == "char") {
      BMFontChar c;
      int id = 0;
      if (!readInt(fields, "id", 0, kMaxCodePoint, id, true, error) ||
          !readInt(fields, "x", 0, kMaxDimension, c.x, true, error) ||
          !readInt(fields, "y", 0, kMaxDimension, c.y, true, error) ||
          !readInt(fields, "width", 0, kMaxDimension, c.width, true, error) ||
          !readInt(fields, "height", 0, kMaxDimension, c.height, true, error) ||
          !readInt(fields, "xoffset", -kMaxDimension, kMaxDimension, c.xOffset, false, error) ||
          !readInt(fields, "yoffset", -kMaxDimension, kMaxDimension, c.yOffset, false, error) ||
          !readInt(fields, "xadvance", -kMaxDimension, kMaxDimension, c.xAdvance, false, error) ||
          !readInt(fields, "page", 0, kMaxPages - 1, c.page, false, error)) {
        return std::nullopt;
      }
      c.id = static_cast<std::uint32_t>(id);
      font.chars[c.id] = c;
    } else if (tag == "kerning") {
      int first = 0;
      int second = 0;
      int amount = 0;
      if (!readInt(fields, "first", 0, kMaxCodePoint, first, true, error) ||
          !readInt(fields, "second", 0, kMaxCodePoint, second, true, error) ||
          !readInt(fields, "amount", -kMaxDimension, kMaxDimension, amount, true, error)) {
        return std::nullopt;
      }
      font.kernings[(static_cast<std::uint64_t>(first) << 32) |
                    static_cast<std::uint32_t>(second)] = amount;
    }
    // "chars count=", "kernings count=" and unknown lines carry nothing we need.
  }
  if (!haveCommon) {
    error = "no common line";
    return std::nullopt;
  }
  if (pages.empty()) {
    error = "no pages";
    return std::nullopt;
  }
  // Ids must run from 0 without gaps, whichever of the declared count and the highest id asks for
  // more. With 1 page declared and ids 0 and 2 present, pageCount is 3 and the loop reports page 1
  // as missing.
  const int pageCount = std::max(declaredPages, pages.rbegin()->first + 1);
  for (int id = 0; id < pageCount; ++id) {
    auto it = pages.find(id);
    if (it == pages.end()) {
      error = "page " + std::to_string(id) + " is missing";
      return std::nullopt;
    }
    font.pages.push_back(it->second);
  }
  // Glyph lines may come before the common and page lines, so their pages and bounds can only be
  // checked here.
  for (const auto& [id, c] : font.chars) {
    if (c.page >= pageCount) {
      error = "glyph " + std::to_string(id) + " names a missing page";
      return std::nullopt;
    }
    // A claimed size of 0 skips the test for that axis. Each term is at most kMaxDimension, so the
    // sums cannot overflow an int.
    if ((font.scaleW > 0 && c.x + c.width > font.scaleW) ||
        (font.scaleH > 0 && c.y + c.height > font.scaleH)) {
      error = "glyph " + std::to_string(id) + " lies outside its page";
      return std::nullopt;
    }
  }
  return font;
}

}  // namespace engine
