/*
 * Builds drawable fonts from a description file and its page pictures, and shares them through one
 * process-wide map. On a miss, get reads and parses the file, loads each page picture, then makes
 * a frame for each glyph that has pixels. A failure at any step logs the reason and adds nothing
 * to the map, so a later call tries again.
 */
#include "engine/render/bitmap_font.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/render/asset_path.h"
#include "engine/render/render_log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

constexpr std::size_t kMaxFntBytes = 1 << 20;

using FontKey = std::tuple<std::string, float, float>;

std::map<FontKey, std::shared_ptr<BitmapFont>>& fonts() {
  static std::map<FontKey, std::shared_ptr<BitmapFont>> cache;
  return cache;
}

}  // namespace

bool BitmapFont::canRead(const std::string& fntName, std::string& why) {
  const std::string path = resolveAssetPath(fntName);
  if (path.empty()) {
    why = "file not found";
    return false;
  }
  std::optional<std::string> text = readTextFile(path, kMaxFntBytes, why);
  return text && parseBMFont(*text, why).has_value();
}

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& fntName, float imageX,
                                            float imageY) {
  const std::string path = resolveAssetPath(fntName);
  // Names that resolve to the same path share one font; a different picture offset makes a
  // separate one.
  const FontKey key{path.empty() ? fntName : path, imageX, imageY};
  auto cached = fonts().find(key);
  if (cached != fonts().end()) return cached->second;
  auto fail = [&](const std::string& why) -> std::shared_ptr<BitmapFont> {
    renderLog("BitmapFont: cannot load " + fntName + ": " + why);
    return nullptr;
  };
  if (path.empty()) return fail("file not found");
  std::string error;
  std::optional<std::string> text = readTextFile(path, kMaxFntBytes, error);
  if (!text) return fail(error);
  std::optional<BMFontData> data = parseBMFont(*text, error);
  if (!data) return fail(error);

  std::vector<std::shared_ptr<Texture>> pages;
  for (const std::string& page : data->pages) {
    // The page name comes from the file's own text, so it is checked before being joined to the
    // folder.
    if (!isSafeRelativeName(page)) return fail("page name '" + page + "' leaves the font's folder");
    std::shared_ptr<Texture> texture =
        TextureCache::getInstance().addImage(directoryOf(path) + page);
    if (!texture) return fail("page picture '" + page + "' is missing or broken");
    pages.push_back(std::move(texture));
  }
  auto font = std::make_shared<BitmapFont>();
  for (const auto& [id, c] : data->chars) {
    // parseBMFont has already checked c.page against the page count.
    const Texture& page = *pages[static_cast<std::size_t>(c.page)];
    const float x = static_cast<float>(c.x) + imageX;
    const float y = static_cast<float>(c.y) + imageY;
    // The parser only knows the page size the file claims; this tests the real picture, offset
    // included. With imageX 100, a glyph at x 20 and 10 wide needs a page at least 130 wide.
    if (x < 0 || y < 0 ||
        x + static_cast<float>(c.width) > static_cast<float>(page.getPixelsWide()) ||
        y + static_cast<float>(c.height) > static_cast<float>(page.getPixelsHigh())) {
      return fail("glyph " + std::to_string(id) + " lies outside its page");
    }
    Char entry;
    entry.xOffset = c.xOffset;
    entry.yOffset = c.yOffset;
    entry.xAdvance = c.xAdvance;
    entry.width = c.width;
    entry.height = c.height;
    if (c.width > 0 && c.height > 0) {
      const auto w = static_cast<float>(c.width);
      const auto h = static_cast<float>(c.height);
      entry.frame = SpriteFrame::create(pages[static_cast<std::size_t>(c.page)], x, y, w, h, false,
                                        0, 0, w, h);
    }
    font->chars_.emplace(static_cast<char32_t>(id), std::move(entry));
  }
  font->data_ = std::move(*data);
  // Kerning and line metrics stay in data_; the glyphs now live in chars_.
  font->data_.chars.clear();
  fonts()[key] = font;
  return font;
}

// Fonts still held by a caller live on; the next get builds a new one.
void BitmapFont::clearCache() { fonts().clear(); }

const BitmapFont::Char* BitmapFont::find(char32_t codePoint) const {
  auto it = chars_.find(codePoint);
  return it != chars_.end() ? &it->second : nullptr;
}

}  // namespace engine
