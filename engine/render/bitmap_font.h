#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/bmfont.h"

namespace engine {

class SpriteFrame;

// A bitmap font ready to draw: the parsed description with one frame per glyph on its pages.
// Shared between labels; loaded once per file and picture offset.
class BitmapFont {
 public:
  struct Char {
    std::shared_ptr<SpriteFrame> frame;  // null for glyphs without pixels (spaces)
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int width = 0, height = 0;
  };

  // Null, with a logged message, when the file is missing or broken, a page picture is missing
  // or a glyph lies outside its page. imageX/imageY: where the font's pictures start on their
  // pages (fonts packed into a larger atlas).
  static std::shared_ptr<BitmapFont> get(const std::string& fntName, float imageX = 0,
                                         float imageY = 0);
  static void clearCache();
  // Whether the file reads as a bitmap font description (its pages are not loaded); `why` says
  // what is wrong when it does not.
  static bool canRead(const std::string& fntName, std::string& why);

  const Char* find(char32_t codePoint) const;
  int kerning(char32_t left, char32_t right) const { return data_.kerning(left, right); }
  float getLineHeight() const { return static_cast<float>(data_.lineHeight); }
  float getBase() const { return static_cast<float>(data_.base); }

 private:
  BMFontData data_;
  std::unordered_map<char32_t, Char> chars_;
};

}  // namespace engine
