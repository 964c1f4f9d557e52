#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/atlas_packer.h"

namespace engine {

class SpriteFrame;
struct FontFile;
class Texture;
class TexturePage;

// Where one rendered glyph image sits on a glyph page and how it stands on the baseline.
struct GlyphImage {
  std::shared_ptr<TexturePage> page;
  std::shared_ptr<SpriteFrame> frame;               // null for blank glyphs (spaces)
  int pageX = 0, pageY = 0, width = 0, height = 0;  // 0 x 0 for blank glyphs
  float left = 0;  // image's left edge relative to the pen position
  float top = 0;   // image's top edge above the baseline
};

// A glyph of one font, size and outline: its advance, the filled shape, and (for outlined fonts)
// the outline shape behind it.
struct Glyph {
  float advance = 0;
  GlyphImage fill;
  GlyphImage outline;
};

// Glyphs of a TrueType font at one size and outline width, rendered once on first use into glyph
// pages shared by every atlas, so laying out a label costs lookups, not font rendering.
class FontAtlas {
 public:
  // The atlas for a font file, pixel size and outline width (shared between labels); null when the
  // file is missing or is not a font, with a logged message.
  static std::shared_ptr<FontAtlas> get(const std::string& fontName, int size, int outline);
  // Whether a font file opens as a TrueType font (without keeping it); `why` says what is wrong
  // when it does not.
  static bool canRead(const std::string& fontName, std::string& why);
  // Forgets every atlas (fonts stay alive while labels use them).
  static void clearCache();
  // Which fonts' atlases stay while no label uses them (all, unless told otherwise): the game
  // lets a left theme's fonts go.
  static void setKeepWhenUnused(std::function<bool(const std::string& fontName)> keep);
  // Forgets every atlas no label uses whose font is not to be kept, so its glyph pages are freed;
  // returns how many went.
  static std::size_t releaseUnused();
  // Glyphs rendered from now on go to a new glyph page, so the pages filled so far are freed as
  // a whole once their atlases are released (a theme switch).
  static void startNewPage();
  ~FontAtlas();

  // Renders the glyphs of these code points that are not rendered yet, several at once on
  // helper threads, so the glyph() calls that follow only put them on the page. A label calls it
  // before laying out its text; a few new glyphs are simply rendered when asked for.
  void prepare(std::u32string_view codePoints);
  const Glyph& glyph(char32_t codePoint);
  // A blurred copy of the glyph's outer shape, for soft shadows.
  const GlyphImage& shadow(char32_t codePoint, int blur);
  float kerning(char32_t left, char32_t right) const;
  // The pen advance alone, without rendering the glyph (for measuring a shrinking label).
  float advance(char32_t codePoint);
  float getLineHeight() const { return lineHeight_; }
  float getAscent() const { return ascent_; }
  float getDescent() const { return descent_; }
  int getSize() const { return size_; }
  int getOutline() const { return outline_; }

  // A glyph image rendered but not yet on a page: white, trimmed by (dx, dy); null when blank.
  struct Rendered {
    void* surface = nullptr;
    int dx = 0, dy = 0;
  };

 private:
  FontAtlas() = default;
  GlyphImage store(void* surface, float left, float top);
  // Whether glyph() draws the code point: its plain metrics are known and not too large.
  bool drawable(char32_t codePoint);
  // The image prepare() rendered for the code point, or one rendered now.
  Rendered takeRendered(char32_t codePoint);

  std::shared_ptr<FontFile> file_;  // the font file's bytes, which the fonts read from
  std::shared_ptr<FontAtlas> base_;  // an outlined atlas's plain one, which fills and measures
  void* font_ = nullptr;             // the TTF font (the base's, when there is a base)
  void* outlineFont_ = nullptr;  // the same face with the outline set, when outline > 0
  int size_ = 0;
  int outline_ = 0;
  float lineHeight_ = 0, ascent_ = 0, descent_ = 0;
  bool oversizeLogged_ = false;  // glyphs too large to draw have been reported
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, GlyphImage> shadows_;
  std::unordered_map<char32_t, float> advances_;
  std::unordered_map<char32_t, Rendered> prepared_;  // rendered by prepare(), not yet stored
};

}  // namespace engine
