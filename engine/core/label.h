#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class BitmapFont;
class FontAtlas;
class LabelLetter;
class Sprite;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text on screen, from a TrueType font (with outline and soft shadow) or a bitmap font. Every
// character is its own sprite, reachable by index, so the game can make single letters jump,
// spin, fade or change colour. With fixed dimensions the text wraps inside them and aligns on
// both axes; with shrink-to-fit it gets smaller until it fits.
class Label : public Node {
 public:
  enum class Overflow {
    NONE,           // text may spill out of the dimensions
    CLAMP,          // letters outside the dimensions are hidden
    SHRINK,         // the font gets smaller until the text fits the dimensions
    RESIZE_HEIGHT,  // the height follows the text; only the width is fixed
  };

  // Null when the font file is missing or cannot be read. dimensions (0, 0): as large as the text.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  // Null when the .fnt file, one of its pages, or a glyph rectangle is bad. maxLineWidth 0: no
  // limit; imageOffset: where the font's pictures start on their pages.
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::LEFT,
                                 int maxLineWidth = 0, const Vec2& imageOffset = Vec2::ZERO);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // The number of characters (and letters), line breaks included.
  int getStringLength() const { return static_cast<int>(codePoints_.size()); }
  int getStringNumLines() const { return lineCount_; }

  // The colour the glyphs are drawn in (the node colour tints on top of it).
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor_; }
  // TrueType only: a ring of `width` pixels around every glyph.
  void enableOutline(const Color4B& color, int width);
  // A copy of the text behind it, offset (x right, y up) and blurred by `blurRadius` pixels.
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2),
                    int blurRadius = 0);
  void disableEffects();
  bool isOutlineEnabled() const { return outlineWidth_ > 0; }
  bool isShadowEnabled() const { return shadowEnabled_; }

  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setHeight(float height) { setDimensions(dimensions_.width, height); }
  // Wraps lines longer than this (0: no limit); fixed dimensions take precedence.
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return maxLineWidth_; }
  void enableWrap(bool enabled);
  bool isWrapEnabled() const { return wrap_; }
  // How far each line after the first starts below the one before, as a share of the font's
  // line height (1: the font's own spacing; 0.85: lines closer together). The first line keeps its
  // full height, so no glyph leaves the text's box.
  void setLineAdvance(float share);
  float getLineAdvance() const { return lineAdvance_; }
  void setOverflow(Overflow overflow);
  Overflow getOverflow() const { return overflow_; }
  void setHorizontalAlignment(TextHAlignment alignment);
  void setVerticalAlignment(TextVAlignment alignment);
  void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  float getTTFFontSize() const { return fontSize_; }
  // The size actually drawn: smaller than the font size while shrink-to-fit is shrinking.
  float getRenderingFontSize() const { return renderingSize_; }
  bool isBitmapFont() const { return bitmapFont_ != nullptr; }

  // The sprite of character `index` (null when out of range); spaces have an empty sprite.
  Sprite* getLetter(int index) const;

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  Label();
  ~Label() override;

 private:
  struct Placed;
  bool initTTF(const std::string& fontFile, float fontSize);
  bool initBMFont(const std::string& fntFile, const Vec2& imageOffset);
  void relayout();
  // Lays the text out at a font (TrueType) or scale (bitmap) and reports its size; `out` is
  // optional.
  Size measure(FontAtlas* atlas, float bitmapScale, float wrapWidth, std::vector<Placed>* out,
               int* lines);
  float wrapWidth() const;
  // The height of this many lines: the first whole, every further one by the line advance.
  float textBlockHeight(float lineHeight, int lines) const;
  void applyLetters(const std::vector<Placed>& placed, float bitmapScale);

  std::string text_;
  std::u32string codePoints_;
  std::string fontFile_;
  float fontSize_ = 0;
  float renderingSize_ = 0;
  std::shared_ptr<FontAtlas> atlas_;  // the atlas at the rendering size
  std::shared_ptr<BitmapFont> bitmapFont_;
  Color4B textColor_{255, 255, 255, 255};
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  bool shadowEnabled_ = false;
  Color4B shadowColor_{0, 0, 0, 255};
  Size shadowOffset_;
  int shadowBlur_ = 0;
  Size dimensions_;
  float maxLineWidth_ = 0;
  float lineAdvance_ = 1;
  bool wrap_ = true;
  Overflow overflow_ = Overflow::NONE;
  TextHAlignment hAlignment_ = TextHAlignment::LEFT;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  int lineCount_ = 0;
  std::vector<LabelLetter*> letters_;
};

}  // namespace engine
