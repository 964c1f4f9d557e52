/*
 * Reads the XML text of a property-list sprite atlas into a PlistAtlas, or gives nullopt with the
 * reason in `error`. Size, syntax and nesting depth are checked first; then the metadata
 * dictionary settles the format number, which picks the reader for every frame. Each dictionary is
 * indexed into a DictView, and the small value helpers look keys up there, reporting a missing or
 * malformed value as false. A view holds node handles into the parsed document, so it is usable
 * only while that document lives. One bad frame rejects the whole atlas.
 */
#include "engine/render/plist_atlas.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>

namespace engine {

namespace {

// The error messages in parsePlistAtlas spell out this limit and the depth limit as text, so
// change them together.
constexpr std::size_t kMaxPlistBytes = 1 << 20;
constexpr std::size_t kMaxFrames = 65536;
// Applies to every number read, including the format number, which keeps its later cast to int in
// range.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr int kMaxDepth = 64;

// Deeper nesting than any atlas needs means a broken or hostile file; measured without recursion.
bool nestedTooDeep(const pugi::xml_node& root) {
  // Levels below the root's own children. Text counts as a node too, so <key>a</key> directly
  // under the root already reaches depth 1.
  int depth = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.first_child()) {
      if (++depth > kMaxDepth) return true;
      node = node.first_child();
      continue;
    }
    // A finished branch is left by climbing until some ancestor has a next sibling; climbing back
    // to the root means the whole tree was visited.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == root) return false;
    }
    if (node) node = node.next_sibling();
  }
  return false;
}

// The children of a <dict>, as key -> value element.
using DictView = std::map<std::string, pugi::xml_node>;

// Keys and values must alternate; text and comments between them are skipped. When a key repeats,
// the last value wins. On failure `out` may hold the pairs read so far.
bool readDict(pugi::xml_node dict, DictView& out, std::string& error) {
  out.clear();
  std::string pendingKey;
  bool haveKey = false;
  for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (!haveKey) {
      if (std::string_view(child.name()) != "key") {
        error = "dict entry without a key";
        return false;
      }
      pendingKey = child.text().get();
      haveKey = true;
    } else {
      out[pendingKey] = child;
      haveKey = false;
    }
  }
  if (haveKey) {
    error = "dict key without a value";
    return false;
  }
  return true;
}

bool parseNumber(std::string_view text, float& out) {
  std::string copy(text);
  // strtof needs a terminated string, which a string_view does not promise, hence the copy.
  const char* begin = copy.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  char* end = nullptr;
  const float value = std::strtof(begin, &end);
  if (end == begin) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Trailing characters such as the "px" in "12px" are refused, and so are "nan" and "inf", which
  // strtof accepts. `out` is written only on success, so callers' defaults survive a bad value.
  if (*end != '\0' || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate) return false;
  out = value;
  return true;
}

// "{1,2}" or "{{1,2},{3,4}}": the numbers in order, exactly `count` of them.
bool parseBraces(std::string_view text, float* out, int count) {
  std::string flat;
  for (char c : text) {
    if (c != '{' && c != '}') flat.push_back(c);
  }
  int found = 0;
  std::size_t start = 0;
  // With <=, an empty piece at the end is still examined: "1,2," fails instead of passing as two
  // numbers, and empty text fails too. Numbers before a bad piece are already in `out`, so callers
  // use it only after true.
  while (start <= flat.size()) {
    std::size_t comma = flat.find(',', start);
    if (comma == std::string::npos) comma = flat.size();
    if (found >= count ||
        !parseNumber(std::string_view(flat).substr(start, comma - start), out[found])) {
      return false;
    }
    ++found;
    start = comma + 1;
  }
  return found == count;
}

bool stringValue(const DictView& dict, const char* key, std::string& out) {
  auto it = dict.find(key);
  if (it == dict.end() || std::string_view(it->second.name()) != "string") return false;
  out = it->second.text().get();
  return true;
}

bool bracesValue(const DictView& dict, const char* key, float* out, int count) {
  std::string text;
  return stringValue(dict, key, text) && parseBraces(text, out, count);
}

bool numberValue(const DictView& dict, const char* key, float& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  const std::string_view tag = it->second.name();
  if (tag != "integer" && tag != "real") return false;
  return parseNumber(it->second.text().get(), out);
}

bool boolValue(const DictView& dict, const char* key) {
  auto it = dict.find(key);
  return it != dict.end() && std::string_view(it->second.name()) == "true";
}

bool readFrameFormat0(const DictView& d, PlistFrame& f) {
  float ow = 0;
  float oh = 0;
  // Only these four decide success; the offsets and original sizes below are optional and leave
  // the frame's values alone when absent.
  bool ok = numberValue(d, "x", f.x) && numberValue(d, "y", f.y) &&
            numberValue(d, "width", f.width) && numberValue(d, "height", f.height);
  numberValue(d, "offsetX", f.offsetX);
  numberValue(d, "offsetY", f.offsetY);
  if (numberValue(d, "originalWidth", ow)) f.sourceWidth = std::fabs(ow);
  if (numberValue(d, "originalHeight", oh)) f.sourceHeight = std::fabs(oh);
  return ok;
}

bool readFrameFormat12(const DictView& d, PlistFrame& f) {
  float rect[4];
  float pair[2];
  if (!bracesValue(d, "frame", rect, 4)) return false;
  f.x = rect[0];
  f.y = rect[1];
  f.width = rect[2];
  f.height = rect[3];
  if (bracesValue(d, "offset", pair, 2)) {
    f.offsetX = pair[0];
    f.offsetY = pair[1];
  }
  if (bracesValue(d, "sourceSize", pair, 2)) {
    f.sourceWidth = pair[0];
    f.sourceHeight = pair[1];
  }
  // Only the corner of this rectangle is kept. Reusing `rect` is fine because the frame's own
  // values were copied out above.
  if (bracesValue(d, "sourceColorRect", rect, 4)) {
    f.colorX = rect[0];
    f.colorY = rect[1];
  }
  f.rotated = boolValue(d, "rotated");
  return true;
}

bool readFrameFormat3(const DictView& d, PlistFrame& f) {
  float rect[4];
  float pair[2];
  if (!bracesValue(d, "textureRect", rect, 4)) return false;
  f.x = rect[0];
  f.y = rect[1];
  f.width = rect[2];
  f.height = rect[3];
  // When present, spriteSize replaces the size taken from textureRect: a textureRect of
  // {{0,0},{40,30}} with spriteSize {38,28} gives a 38 x 28 frame at 0, 0.
  if (bracesValue(d, "spriteSize", pair, 2)) {
    f.width = pair[0];
    f.height = pair[1];
  }
  if (bracesValue(d, "spriteOffset", pair, 2)) {
    f.offsetX = pair[0];
    f.offsetY = pair[1];
  }
  if (bracesValue(d, "spriteSourceSize", pair, 2)) {
    f.sourceWidth = pair[0];
    f.sourceHeight = pair[1];
  }
  if (bracesValue(d, "spriteColorRect", rect, 4)) {
    f.colorX = rect[0];
    f.colorY = rect[1];
  }
  f.rotated = boolValue(d, "textureRotated");
  auto aliases = d.find("aliases");
  if (aliases != d.end()) {
    for (pugi::xml_node alias : aliases->second.children("string")) {
      f.aliases.emplace_back(alias.text().get());
    }
  }
  return true;
}

}  // namespace

std::optional<PlistAtlas> parsePlistAtlas(std::string_view text, std::string& error) {
  if (text.size() > kMaxPlistBytes) {
    error = "atlas is larger than 1 MB";
    return std::nullopt;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("not XML: ") + parsed.description();
    return std::nullopt;
  }
  if (nestedTooDeep(document)) {
    error = "nested deeper than 64 levels";
    return std::nullopt;
  }
  pugi::xml_node plist = document.child("plist");
  // A bare top-level <dict> is accepted, but only when there is no <plist> element.
  pugi::xml_node root = plist ? plist.child("dict") : document.child("dict");
  if (!root) {
    error = "not a property list with a dictionary";
    return std::nullopt;
  }
  DictView top;
  if (!readDict(root, top, error)) return std::nullopt;
  auto framesIt = top.find("frames");
  if (framesIt == top.end() || std::string_view(framesIt->second.name()) != "dict") {
    error = "no frames dictionary";
    return std::nullopt;
  }

  PlistAtlas atlas;
  auto metaIt = top.find("metadata");
  if (metaIt != top.end() && std::string_view(metaIt->second.name()) == "dict") {
    DictView meta;
    if (!readDict(metaIt->second, meta, error)) return std::nullopt;
    float format = 0;
    // The fraction is dropped, so 2.0 and 2.9 both select format 2.
    if (numberValue(meta, "format", format)) atlas.format = static_cast<int>(format);
    stringValue(meta, "textureFileName", atlas.textureFileName);
    stringValue(meta, "realTextureFileName", atlas.realTextureFileName);
    float size[2];
    if (bracesValue(meta, "size", size, 2)) {
      atlas.pageWidth = size[0];
      atlas.pageHeight = size[1];
    }
  }
  // The switch below treats anything other than 0, 1 and 2 as format 3, so it relies on this
  // check.
  if (atlas.format < 0 || atlas.format > 3) {
    error = "unsupported atlas format " + std::to_string(atlas.format);
    return std::nullopt;
  }

  DictView frames;
  if (!readDict(framesIt->second, frames, error)) return std::nullopt;
  if (frames.size() > kMaxFrames) {
    error = "too many frames";
    return std::nullopt;
  }
  // The map is sorted, so frames come out in name order rather than file order, and a repeated
  // name yields one frame.
  for (const auto& [name, node] : frames) {
    if (std::string_view(node.name()) != "dict") {
      error = "frame '" + name + "' is not a dictionary";
      return std::nullopt;
    }
    DictView d;
    if (!readDict(node, d, error)) return std::nullopt;
    PlistFrame frame;
    frame.name = name;
    bool ok = false;
    switch (atlas.format) {
      case 0:
        ok = readFrameFormat0(d, frame);
        break;
      case 1:
      case 2:
        ok = readFrameFormat12(d, frame);
        break;
      default:
        ok = readFrameFormat3(d, frame);
        break;
    }
    if (!ok) {
      error = "frame '" + name + "' has no readable rectangle";
      return std::nullopt;
    }
    if (frame.x < 0 || frame.y < 0 || frame.width <= 0 || frame.height <= 0) {
      error = "frame '" + name + "' has an empty or negative rectangle";
      return std::nullopt;
    }
    // Both sides are replaced even if just one is unusable: a 30 x 20 frame with source size
    // {64,0} gets 30 x 20.
    if (frame.sourceWidth <= 0 || frame.sourceHeight <= 0) {
      frame.sourceWidth = frame.width;
      frame.sourceHeight = frame.height;
    }
    atlas.frames.push_back(std::move(frame));
  }
  return atlas;
}

}  // namespace engine
