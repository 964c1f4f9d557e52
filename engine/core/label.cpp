/*
 * Turns a string into one positioned letter sprite per code point, using either a glyph atlas or a
 * bitmap font. Setters store a value and, where it affects geometry, call relayout(), which picks
 * the font size or scale, has measure() break the text into lines and hands the pen positions to
 * applyLetters(). codePoints_, the placed list and letters_ share one index, so their lengths must
 * agree. A layout pass resets changes made to single letters, which is why several setters return
 * early when nothing differs. visit() draws shadows and outlines before the letters.
 */
#include "engine/core/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/label_letter.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/font_atlas.h"
#include "engine/render/sprite_frame.h"

namespace engine {

namespace {

constexpr int kMaxFontSize = 1024;

// Malformed bytes become U+FFFD one byte at a time, so a broken string still shows and never
// swallows the characters after it.
std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  // The byte count is an upper bound, since each code point pushed consumes at least one byte.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t cp = lead;
    // The four-byte range is tested first, so the next branch sees 0xE0 to 0xEF plus 0xF8 to 0xFF.
    // The latter can't start a character and get 99, the mark for a malformed lead.
    if (lead >= 0xF0 && lead < 0xF8) {
      extra = 3, cp = lead & 0x07;
    } else if (lead >= 0xE0) {
      extra = lead < 0xF0 ? 2 : 99;
      cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
      extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0x80) {
      extra = 99;  // a continuation byte without a lead
    }
    // All continuation bytes must lie inside the string before the loop reads them. A text that
    // ends in E2 82 fails here, and each of the two bytes then becomes its own U+FFFD.
    bool ok = extra != 99 && i + extra < text.size();
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Surrogates and values past the Unicode range are rejected even when the bytes are well
    // formed. For a good sequence such as E2 82 AC, cp goes 0x02, 0x82, 0x20AC and i moves on by
    // 3.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
    } else {
      out.push_back(cp);
      i += extra + 1;
    }
  }
  return out;
}

}  // namespace

// Where layout put one character, before alignment: its pen position on its line.
struct Label::Placed {
  float penX = 0;
  int line = 0;
};

Label::Label() = default;
Label::~Label() = default;

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
  auto* label = new Label();
  // The font has to be loaded before setString(), because relayout() does nothing without one. On
  // failure the new label is released here, as it has not been autoreleased yet.
  if (!label->initTTF(fontFile, fontSize)) {
    label->release();
    return nullptr;
  }
  // Written straight to the fields rather than through the setters, so only setString() below
  // triggers a layout. Negative sizes become 0, which means unconstrained on that axis.
  label->dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
  label->hAlignment_ = hAlignment;
  label->vAlignment_ = vAlignment;
  label->setString(text);
  label->autorelease();
  return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth,
                               const Vec2& imageOffset) {
  auto* label = new Label();
  if (!label->initBMFont(fntFile, imageOffset)) {
    label->release();
    return nullptr;
  }
  label->hAlignment_ = hAlignment;
  label->maxLineWidth_ = static_cast<float>(std::max(0, maxLineWidth));
  label->setString(text);
  label->autorelease();
  return label;
}

bool Label::initTTF(const std::string& fontFile, float fontSize) {
  if (!Node::init()) return false;
  fontFile_ = fontFile;
  // Rounded to a whole number because atlases are requested by integer size.
  fontSize_ = std::clamp(std::round(fontSize), 1.0f, static_cast<float>(kMaxFontSize));
  renderingSize_ = fontSize_;
  // Loaded without an outline, mainly to find out whether the font is usable; relayout() asks
  // again with the current outline width.
  atlas_ = FontAtlas::get(fontFile, static_cast<int>(fontSize_), 0);
  if (!atlas_) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

bool Label::initBMFont(const std::string& fntFile, const Vec2& imageOffset) {
  if (!Node::init()) return false;
  bitmapFont_ = BitmapFont::get(fntFile, imageOffset.x, imageOffset.y);
  if (!bitmapFont_) return false;
  fontFile_ = fntFile;
  // A bitmap font has no point size here, so its line height stands in for one, and shrinking
  // scales the reported rendering size from it.
  fontSize_ = renderingSize_ = bitmapFont_->getLineHeight();
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

void Label::setString(const std::string& text) {
  touchDrawing();
  text_ = text;
  // Must be refreshed before relayout(), which works on the code points and not on text_.
  codePoints_ = decodeUtf8(text);
  relayout();
}

void Label::setTextColor(const Color4B& color) {
  touchDrawing();
  textColor_ = color;
  for (LabelLetter* letter : letters_) letter->setTextColor(color);
}

void Label::enableOutline(const Color4B& color, int width) {
  touchDrawing();
  outlineColor_ = color;
  if (bitmapFont_) return;  // bitmap glyphs come drawn as they are
  const int clamped = std::clamp(width, 0, 64);
  // The width is part of the atlas request and widens each advance and line, so only a change of
  // width needs a layout. A new colour alone is picked up by visit().
  if (clamped != outlineWidth_) {
    outlineWidth_ = clamped;
    relayout();
  }
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  touchDrawing();
  const int blur = std::clamp(blurRadius, 0, 32);
  shadowColor_ = color;  // the colour is applied when drawing
  // The colour is already stored at this point, so changing only the colour keeps the letters' own
  // positions and rotations.
  if (shadowEnabled_ && offset == shadowOffset_ && blur == shadowBlur_) return;
  shadowEnabled_ = true;
  shadowOffset_ = offset;
  shadowBlur_ = blur;
  relayout();
}

void Label::disableEffects() {
  touchDrawing();
  shadowEnabled_ = false;
  if (outlineWidth_ != 0) outlineWidth_ = 0;
  // Needed to clear the shadow and outline layers held by the letters, and to drop the extra room
  // the outline took in advances and line height.
  relayout();
}

void Label::setDimensions(float width, float height) {
  touchDrawing();
  const Size wanted(std::max(0.0f, width), std::max(0.0f, height));
  if (wanted == dimensions_) return;  // a layout pass would undo letters' own changes
  dimensions_ = wanted;
  relayout();
}

void Label::setLineAdvance(float share) {
  touchDrawing();
  const float clamped = std::clamp(share, 0.1f, 10.0f);
  if (clamped == lineAdvance_) return;
  lineAdvance_ = clamped;
  relayout();
}

float Label::textBlockHeight(float lineHeight, int lines) const {
  if (lines <= 0) return 0;
  // With a line height of 20, an advance of 0.85 and 3 lines: 20 * (1 + 0.85 * 2) = 54.
  return lineHeight * (1 + lineAdvance_ * static_cast<float>(lines - 1));
}

void Label::setMaxLineWidth(float width) {
  touchDrawing();
  if (std::max(0.0f, width) == maxLineWidth_) return;
  maxLineWidth_ = std::max(0.0f, width);
  relayout();
}

void Label::enableWrap(bool enabled) {
  touchDrawing();
  if (enabled == wrap_) return;
  wrap_ = enabled;
  relayout();
}

void Label::setOverflow(Overflow overflow) {
  touchDrawing();
  if (overflow == overflow_) return;
  overflow_ = overflow;
  relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  touchDrawing();
  if (alignment == hAlignment_) return;
  hAlignment_ = alignment;
  relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  touchDrawing();
  if (alignment == vAlignment_) return;
  vAlignment_ = alignment;
  relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  if (h == hAlignment_ && v == vAlignment_) return;
  hAlignment_ = h;
  vAlignment_ = v;
  relayout();
}

Sprite* Label::getLetter(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= letters_.size()) return nullptr;
  return letters_[static_cast<std::size_t>(index)];
}

float Label::wrapWidth() const {
  // measure() takes a width of 0 as no limit, so only line breaks in the text start new lines
  // then.
  if (!wrap_) return 0;
  if (dimensions_.width > 0) return dimensions_.width;
  return maxLineWidth_;
}

// Walks the text once with a pen, wrapping at spaces where it can and inside a word where it
// can't. It changes no members, so relayout() can call it repeatedly to try sizes. A null atlas
// selects the bitmap font, which must then be loaded.
Size Label::measure(FontAtlas* atlas, float bitmapScale, float width, std::vector<Placed>* out,
                    int* lines) {
  const std::size_t n = codePoints_.size();
  std::vector<Placed> local;
  std::vector<Placed>& placed = out ? *out : local;
  placed.assign(n, Placed{});
  const float outline = atlas ? static_cast<float>(outlineWidth_) : 0.0f;
  auto advanceOf = [&](char32_t cp) -> float {
    // The outline adds its width on both the left and the right of a glyph.
    if (atlas) return atlas->advance(cp) + 2 * outline;
    const BitmapFont::Char* c = bitmapFont_->find(cp);
    return c ? static_cast<float>(c->xAdvance) * bitmapScale : 0.0f;
  };
  auto kerningOf = [&](char32_t a, char32_t b) -> float {
    return atlas ? atlas->kerning(a, b)
                 : static_cast<float>(bitmapFont_->kerning(a, b)) * bitmapScale;
  };
  std::vector<float> advances(n);
  int line = 0;
  float pen = 0;
  std::size_t lineStart = 0;
  std::size_t wordStart = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t cp = codePoints_[i];
    // The break keeps an entry on the line it ends, so indices still match the text. The next
    // character starts both a new line and a new word.
    if (cp == U'\n') {
      placed[i] = Placed{pen, line};
      advances[i] = 0;
      ++line;
      pen = 0;
      lineStart = wordStart = i + 1;
      continue;
    }
    float adv = advanceOf(cp);
    // Kerning applies only between neighbours on the same line, so the first character of a line
    // is left out.
    if (i > lineStart) adv += kerningOf(codePoints_[i - 1], cp);
    advances[i] = adv;
    // Spaces may hang past the edge without causing a wrap. Requiring i > lineStart keeps at least
    // one character on each line, even when the width is smaller than a single glyph.
    if (width > 0 && cp != U' ' && pen + adv > width && i > lineStart) {
      // Example with width 50 and advances of 10 for "ab cdefg": at e the pen is 50, so it
      // overflows. The word began at c with penX 30, so c and d move to 0 and 10 on the next line,
      // and e follows at 20.
      if (wordStart > lineStart) {
        // Carry the word that does not fit to the next line.
        // (When the word starts with this very character nothing moves and the pen restarts.)
        const float shift = wordStart < i ? placed[wordStart].penX : pen;
        for (std::size_t j = wordStart; j < i; ++j) {
          placed[j].penX -= shift;
          placed[j].line = line + 1;
        }
        pen -= shift;
        lineStart = wordStart;
      } else {
        // One word longer than the line: break it where it overflows.
        pen = 0;
        lineStart = wordStart = i;
      }
      ++line;
    }
    placed[i] = Placed{pen, line};
    pen += adv;
    if (cp == U' ') wordStart = i + 1;
  }
  // Empty text still counts as one line, so the label keeps the height of a line.
  const int lineCount = n == 0 ? 1 : line + 1;
  float widest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Spaces are left out so that those hanging at a line's end don't widen the text. Spaces
    // between words still count through the pen position of what follows.
    if (codePoints_[i] != U' ' && codePoints_[i] != U'\n') {
      widest = std::max(widest, placed[i].penX + advances[i]);
    }
  }
  if (lines) *lines = lineCount;
  const float lineHeight =
      atlas ? atlas->getLineHeight() + 2 * outline : bitmapFont_->getLineHeight() * bitmapScale;
  return Size(widest, textBlockHeight(lineHeight, lineCount));
}

// Chooses the size to draw at, then does the final measuring and places the letters. Each setter
// that affects geometry ends up here.
void Label::relayout() {
  if (!atlas_ && !bitmapFont_) return;
  // Shrinking needs both dimensions; with either one at 0 the text keeps its full size.
  const bool shrink =
      overflow_ == Overflow::SHRINK && dimensions_.width > 0 && dimensions_.height > 0;
  float bitmapScale = 1;
  if (!bitmapFont_) {
    // Starts again from the full font size, so text that was shrunk earlier can grow back when it
    // gets shorter or the box larger.
    renderingSize_ = fontSize_;
    auto atlasAt = [&](float size) {
      return FontAtlas::get(fontFile_, static_cast<int>(size), outlineWidth_);
    };
    std::shared_ptr<FontAtlas> chosen = atlasAt(fontSize_);
    if (!chosen) return;
    if (shrink) {
      auto fits = [&](const std::shared_ptr<FontAtlas>& atlas) {
        const Size s = measure(atlas.get(), 1, wrapWidth(), nullptr, nullptr);
        // Half a pixel of tolerance keeps rounding in the sums from rejecting text that just fits.
        return s.width <= dimensions_.width + 0.5f && s.height <= dimensions_.height + 0.5f;
      };
      // Binary search for the largest whole size that fits. With font size 40 and 25 as the
      // largest fit, it tries 20 (fits), 30 (no), 25 (fits), 27 (no) and 26 (no), and keeps 25.
      if (!fits(chosen)) {
        int lo = 1;
        int hi = static_cast<int>(fontSize_) - 1;
        // The fallback when no size fits: the text is then drawn at size 1 and may still spill.
        std::shared_ptr<FontAtlas> best = atlasAt(1);
        while (lo <= hi) {
          const int mid = (lo + hi) / 2;
          std::shared_ptr<FontAtlas> candidate = atlasAt(static_cast<float>(mid));
          if (candidate && fits(candidate)) {
            best = candidate;
            lo = mid + 1;
          } else {
            hi = mid - 1;
          }
        }
        if (best) chosen = best;
      }
    }
    atlas_ = chosen;
    renderingSize_ = static_cast<float>(atlas_->getSize());
  } else if (shrink) {
    auto fits = [&](float scale) {
      const Size s = measure(nullptr, scale, wrapWidth(), nullptr, nullptr);
      return s.width <= dimensions_.width + 0.5f && s.height <= dimensions_.height + 0.5f;
    };
    if (!fits(1)) {
      float lo = 0.02f;
      float hi = 1;
      // Fourteen halvings narrow the range from 0.98 to about 0.00006. lo is either a scale that
      // fitted or the 0.02 floor, so the result is taken from lo and not from hi.
      for (int step = 0; step < 14; ++step) {
        const float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
      }
      bitmapScale = lo;
    }
    renderingSize_ = fontSize_ * bitmapScale;
  }
  // New glyphs are rendered together first, so the measuring that follows finds them loaded.
  if (!bitmapFont_) atlas_->prepare(codePoints_);
  std::vector<Placed> placed;
  // The same wrap width and scale as in the trials, so the lines match those that were found to
  // fit. This call also stores the line count applyLetters() relies on.
  measure(bitmapFont_ ? nullptr : atlas_.get(), bitmapScale, wrapWidth(), &placed, &lineCount_);
  applyLetters(placed, bitmapScale);
}

// Reuses existing letters and adds or removes only the difference, then sets each one's picture,
// position and state afresh. Works in the label's space with y pointing up, so lines go down from
// the top of the box.
void Label::applyLetters(const std::vector<Placed>& placed, float bitmapScale) {
  touchDrawing();
  const std::size_t n = codePoints_.size();
  while (letters_.size() > n) {
    // letters_ holds plain pointers beside the child list, so a letter has to leave both together.
    removeChild(letters_.back(), true);
    letters_.pop_back();
  }
  while (letters_.size() < n) {
    LabelLetter* letter = LabelLetter::create();
    addChild(letter);
    letters_.push_back(letter);
  }
  FontAtlas* atlas = bitmapFont_ ? nullptr : atlas_.get();
  const float outline = atlas ? static_cast<float>(outlineWidth_) : 0.0f;
  const float lineHeight =
      atlas ? atlas->getLineHeight() + 2 * outline : bitmapFont_->getLineHeight() * bitmapScale;

  // Line widths (trailing spaces excluded) for alignment.
  std::vector<float> lineWidth(static_cast<std::size_t>(std::max(lineCount_, 1)), 0.0f);
  std::vector<float> rights(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t cp = codePoints_[i];
    float adv = 0;
    if (atlas) {
      adv = atlas->advance(cp) + 2 * outline;
    } else if (const BitmapFont::Char* c = bitmapFont_->find(cp)) {
      adv = static_cast<float>(c->xAdvance) * bitmapScale;
    }
    if (cp != U' ' && cp != U'\n') {
      auto& w = lineWidth[static_cast<std::size_t>(placed[i].line)];
      w = std::max(w, placed[i].penX + adv);
    }
  }
  const float textWidth = *std::max_element(lineWidth.begin(), lineWidth.end());
  const float textHeight = textBlockHeight(lineHeight, lineCount_);
  // With RESIZE_HEIGHT the box takes the height of the text and a given height is ignored.
  const bool fixedHeight = dimensions_.height > 0 && overflow_ != Overflow::RESIZE_HEIGHT;
  const float boxWidth = dimensions_.width > 0 ? dimensions_.width : textWidth;
  const float boxHeight = fixedHeight ? dimensions_.height : textHeight;
  setContentSize(Size(boxWidth, boxHeight));
  // The top edge of the first line. For a box 100 high and text 40 high this is 100 for TOP, 70
  // for CENTER and 40 for BOTTOM.
  float blockTop = boxHeight;
  if (vAlignment_ == TextVAlignment::CENTER) blockTop = (boxHeight + textHeight) * 0.5f;
  if (vAlignment_ == TextVAlignment::BOTTOM) blockTop = textHeight;

  for (std::size_t i = 0; i < n; ++i) {
    LabelLetter* letter = letters_[i];
    const char32_t cp = codePoints_[i];
    const int line = placed[i].line;
    // Negative when a line is wider than the box: centred text then spills equally on both sides,
    // and right-aligned text spills to the left.
    const float free = boxWidth - lineWidth[static_cast<std::size_t>(line)];
    float lineX = 0;
    if (hAlignment_ == TextHAlignment::CENTER) lineX = free * 0.5f;
    if (hAlignment_ == TextHAlignment::RIGHT) lineX = free;
    const float lineTop = blockTop - lineHeight * lineAdvance_ * static_cast<float>(line);
    const float penX = lineX + placed[i].penX;
    // A reused letter may have been spun, faded, tinted or hidden, either by the game or by the
    // CLAMP check below, so its state is reset before the new glyph is set.
    letter->setTextColor(textColor_);
    letter->setRotation(0);
    letter->setOpacity(255);
    letter->setColor(Color3B::WHITE);
    letter->setVisible(true);
    float left = penX, top = lineTop, w = 0, h = 0;
    if (cp == U'\n') {
      // A line break only moves the pen: fonts draw their missing-glyph box (or whatever picture
      // a bitmap font gives it) for it, so it gets no picture, outline or shadow.
      letter->setGlyph(nullptr, LabelLetter::Layer{}, LabelLetter::Layer{});
      letter->setScale(atlas ? 1 : bitmapScale);
    } else if (atlas) {
      const Glyph& g = atlas->glyph(cp);
      // The line top includes room for the outline, so the baseline lies one outline width plus
      // the ascent below it.
      const float baseline = lineTop - outline - atlas->getAscent();
      LabelLetter::Layer ring;
      LabelLetter::Layer shade;
      left = penX + outline + g.fill.left;
      top = baseline + g.fill.top;
      w = static_cast<float>(g.fill.width);
      h = static_cast<float>(g.fill.height);
      const float bottom = top - h;
      if (g.fill.frame && outlineWidth_ > 0 && g.outline.frame) {
        ring.frame = g.outline.frame;
        // Layer offsets are measured from the bottom-left corner of the fill picture, because they
        // are drawn in the letter's space. With fill.left 1 and outline.left -1, ring.x is -2.
        ring.x = (penX + outline + g.outline.left) - left;
        ring.y = (baseline + g.outline.top - static_cast<float>(g.outline.height)) - bottom;
      }
      if (g.fill.frame && shadowEnabled_) {
        const GlyphImage& s = atlas->shadow(cp, shadowBlur_);
        shade.frame = s.frame;
        shade.x = (penX + outline + s.left) - left + shadowOffset_.width;
        shade.y = (baseline + s.top - static_cast<float>(s.height)) - bottom + shadowOffset_.height;
      }
      letter->setGlyph(g.fill.frame, ring, shade);
      letter->setScale(1);
    } else {
      const BitmapFont::Char* c = bitmapFont_->find(cp);
      LabelLetter::Layer shade;
      if (c) {
        left = penX + static_cast<float>(c->xOffset) * bitmapScale;
        top = lineTop - static_cast<float>(c->yOffset) * bitmapScale;
        w = static_cast<float>(c->width) * bitmapScale;
        h = static_cast<float>(c->height) * bitmapScale;
        if (c->frame && shadowEnabled_) {
          shade.frame = c->frame;
          // The letter itself is scaled by bitmapScale, so the offset is divided by it to keep its
          // size on the label: an offset of 2 at scale 0.5 is stored as 4 and drawn as 2.
          shade.x = shadowOffset_.width / bitmapScale;
          shade.y = shadowOffset_.height / bitmapScale;
        }
      }
      letter->setGlyph(c ? c->frame : nullptr, LabelLetter::Layer{}, shade);
      letter->setScale(bitmapScale);
    }
    // Placed by the middle of the picture: left 10, top 50, width 8 and height 12 give (14, 44).
    letter->setPosition(Vec2(left + w * 0.5f, top - h * 0.5f));
    // A letter is hidden as a whole once it crosses an edge by more than half a pixel; it is not
    // cut at the edge.
    if (overflow_ == Overflow::CLAMP &&
        (left < -0.5f || left + w > boxWidth + 0.5f || top - h < -0.5f || top > boxHeight + 0.5f)) {
      letter->setVisible(false);
    }
  }
  // Passes the label's inherited opacity and colour down again, since letters may be new or have
  // just had their own values reset.
  for (LabelLetter* letter : letters_) {
    letter->updateDisplayedOpacity(getDisplayedOpacity());
    letter->updateDisplayedColor(getDisplayedColor());
  }
}

void Label::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  if ((shadowEnabled_ || outlineWidth_ > 0) && getDisplayedOpacity() > 0) {
    // Shadows, then outlines, then glyphs: each pass behind the next across the whole text.
    const AffineTransform labelToWorld = getNodeToParentTransform().concat(parentToWorld);
    for (int pass = 0; pass < 2; ++pass) {
      if ((pass == 0 && !shadowEnabled_) || (pass == 1 && outlineWidth_ == 0)) continue;
      for (LabelLetter* letter : letters_) {
        if (!letter->isVisible()) continue;
        const AffineTransform m = letter->getNodeToParentTransform().concat(labelToWorld);
        if (pass == 0) {
          letter->drawLayer(renderer, m, letter->getShadow(), shadowColor_);
        } else {
          letter->drawLayer(renderer, m, letter->getOutline(), outlineColor_);
        }
      }
    }
  }
  // Draws the glyphs last, on top of both passes. It takes the parent's transform, not
  // labelToWorld.
  Node::visit(renderer, parentToWorld);
}

}  // namespace engine
