#include "engine/core/label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/core/label_letter.h"
#include "engine/core/sprite.h"
#include "engine/render/font_atlas.h"
#include "engine/render/texture_page.h"
#include "scene_fixture.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class LabelTest : public render_test::SceneFixture {};

TEST_F(LabelTest, AMissingOrUnreadableFontGivesNull) {
  ASSERT_TRUE(render_test::writeText(dir() + "fake.ttf", "this is not a font"));
  render_test::LogCapture log;
  EXPECT_EQ(Label::createWithTTF("x", "absent.ttf", 20), nullptr);
  EXPECT_EQ(Label::createWithTTF("x", "fake.ttf", 20), nullptr);
  EXPECT_EQ(Label::createWithBMFont("absent.fnt", "x"), nullptr);
  EXPECT_EQ(log.count("absent.ttf"), 1);
  EXPECT_EQ(log.count("fake.ttf"), 1);
  // A font cut short is refused or drawn, never a crash.
  std::ifstream whole(fontPath(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 4000u);
  ASSERT_TRUE(render_test::writeText(dir() + "cut.ttf", bytes.substr(0, bytes.size() / 3)));
  if (Label* cut = Label::createWithTTF("Cut short", "cut.ttf", 20)) {
    renderToArtifact(cut, "label_cut_font.png");
  }
}

// A damaged font (a fuzzer's find, kept in its seed corpus) whose glyphs advance 12,000 to 27,000
// pixels at size 45: each glyph would have cost a surface of a quarter gigabyte and a glyph page of
// gigabytes. Such glyphs keep their advance and stay blank, with one log line.
TEST_F(LabelTest, GlyphsTooLargeForAnyPageStayBlankWithoutAHugeAllocation) {
  const std::string path =
      std::string(TUMBRIX_SOURCE_DIR) + "/fuzz/corpus/render_ttf_fuzz/found-huge-advances.ttf";
  render_test::LogCapture log;
  auto atlas = engine::FontAtlas::get(path, 45, 0);
  ASSERT_NE(atlas, nullptr);
  const auto start = std::chrono::steady_clock::now();
  render_test::LargestAllocation largest;
  for (char32_t c : {U'A', U'g', U'0'}) {
    const engine::Glyph& glyph = atlas->glyph(c);
    EXPECT_GT(glyph.advance, 4096.0f);
    EXPECT_EQ(glyph.fill.page, nullptr);
    EXPECT_EQ(glyph.fill.width, 0);
  }
  EXPECT_LT(render_test::LargestAllocation::value(), 16u << 20);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  EXPECT_EQ(log.count("too large to draw"), 1);
  // The game's own font at a large size still draws.
  auto real = engine::FontAtlas::get(fontPath(), 200, 4);
  ASSERT_NE(real, nullptr);
  EXPECT_GT(real->glyph(U'W').fill.width, 100);
  EXPECT_GT(real->glyph(U'W').outline.width, real->glyph(U'W').fill.width);
}

// An atlas no label uses goes when the policy lets its font go (an outlined one first, then the
// plain one it holds); one in use, or of a kept font, stays. Glyphs after startNewPage go to a
// new page, so the old page goes with its atlases.
TEST_F(LabelTest, UnusedAtlasesOfFontsLetGoAreReleasedWithTheirPages) {
  EXPECT_EQ(engine::FontAtlas::releaseUnused(), 0u);  // no policy: everything stays
  bool keep = false;
  engine::FontAtlas::setKeepWhenUnused([&keep](const std::string&) { return keep; });
  auto outlined = engine::FontAtlas::get(fontPath(), 31, 2);
  ASSERT_NE(outlined, nullptr);
  std::weak_ptr<engine::TexturePage> page = outlined->glyph(U'A').outline.page;
  ASSERT_FALSE(page.expired());
  EXPECT_EQ(engine::FontAtlas::releaseUnused(), 0u);  // in use
  std::weak_ptr<engine::FontAtlas> gone = outlined;
  outlined.reset();
  engine::FontAtlas::startNewPage();
  auto other = engine::FontAtlas::get(fontPath(), 17, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other->glyph(U'A').fill.page, page.lock());
  keep = true;
  EXPECT_EQ(engine::FontAtlas::releaseUnused(), 0u);  // kept
  keep = false;
  EXPECT_EQ(engine::FontAtlas::releaseUnused(), 2u);  // the outlined atlas and its plain one
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(page.expired());
  EXPECT_NE(engine::FontAtlas::get(fontPath(), 31, 2), nullptr);  // made again when asked for
  engine::FontAtlas::setKeepWhenUnused(nullptr);
}

// A label with many new glyphs has them rendered on several threads at once, an outlined one takes
// its fills from the plain atlas of its size: it must look exactly like the same label whose
// glyphs were rendered one by one beforehand, with a shadow, in two lines.
TEST_F(LabelTest, GlyphsRenderedTogetherLookLikeGlyphsRenderedOneByOne) {
  const std::string text = "Quick fox: 0123456789!\nJumps, OVER lazy dogs?";
  auto build = [&] {
    Label* label = Label::createWithTTF(text, fontPath(), 27);
    label->enableOutline(engine::Color4B(40, 120, 255, 255), 3);
    label->enableShadow(engine::Color4B(255, 0, 0, 160), Size(3, -3), 2);
    label->setTextColor(engine::Color4B(255, 200, 40, 255));
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(8, 384);
    return label;
  };
  const std::string together = renderToArtifact(build(), "label_glyphs_together.png");
  engine::FontAtlas::clearCache();
  for (char32_t c : std::u32string(U"Quick fox: 0123456789!Jumps, OVER lazy dogs?")) {
    Label* one = Label::createWithTTF(std::string(1, static_cast<char>(c)), fontPath(), 27);
    one->enableOutline(engine::Color4B(40, 120, 255, 255), 3);
  }
  const std::string oneByOne = renderToArtifact(build(), "label_glyphs_one_by_one.png");
  const render_test::Picture a(together);
  const render_test::Picture b(oneByOne);
  ASSERT_TRUE(a.valid());
  ASSERT_TRUE(b.valid());
  int differing = 0;
  int inked = 0, outlined = 0, shaded = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const render_test::Rgba p = a.at(x, y);
      const render_test::Rgba q = b.at(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) ++differing;
      if (p.r > 200 && p.g > 150 && p.b < 100) ++inked;
      if (p.b > 200 && p.r < 100) ++outlined;
      if (p.r > 60 && p.g < 30 && p.b < 30) ++shaded;
    }
  }
  EXPECT_EQ(differing, 0);
  // The text, its outline and its shadow are all there.
  EXPECT_GT(inked, 2000);
  EXPECT_GT(outlined, 2000);
  EXPECT_GT(shaded, 200);
}

TEST_F(LabelTest, BitmapFontsWithBadPagesOrGlyphsGiveNull) {
  writeSolid("page.png", 32, 32, {255, 255, 255, 255});
  const std::string head = "common lineHeight=20 base=16 pages=1\n";
  const std::pair<const char*, std::string> cases[] = {
      {"missing.fnt", head + "page id=0 file=\"gone.png\"\n"},
      {"outside.fnt", head + "page id=0 file=\"page.png\"\nchar id=65 x=30 y=0 width=8 height=8\n"},
      {"escape.fnt", head + "page id=0 file=\"../page.png\"\n"},
      {"nopage.fnt", "common lineHeight=20 pages=1\nchar id=65 x=0 y=0 width=8 height=8\n"},
  };
  for (const auto& [name, text] : cases) {
    ASSERT_TRUE(render_test::writeText(dir() + name, text));
    EXPECT_EQ(Label::createWithBMFont(name, "A"), nullptr) << name;
  }
  // The image offset moves glyphs on the page, so it can push them off it.
  ASSERT_TRUE(render_test::writeText(
      dir() + "ok.fnt",
      head + "page id=0 file=\"page.png\"\nchar id=65 x=20 y=0 width=8 height=8\n"));
  EXPECT_NE(Label::createWithBMFont("ok.fnt", "A"), nullptr);
  EXPECT_EQ(Label::createWithBMFont("ok.fnt", "A", TextHAlignment::LEFT, 0, engine::Vec2(8, 0)),
            nullptr);
}

TEST_F(LabelTest, EveryCharacterIsALetterReachableByIndex) {
  Label* label = Label::createWithTTF("Hi y\xC3\xA9s", fontPath(), 30);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getStringLength(), 6);  // the two-byte é is one character
  for (int i = 0; i < 6; ++i) EXPECT_NE(label->getLetter(i), nullptr) << i;
  EXPECT_EQ(label->getLetter(6), nullptr);
  EXPECT_EQ(label->getLetter(-1), nullptr);
  EXPECT_FALSE(label->getLetter(2)->hasPicture());  // the space
  // Letters run left to right on one line.
  EXPECT_LT(label->getLetter(0)->getPositionX(), label->getLetter(1)->getPositionX());
  EXPECT_LT(label->getLetter(3)->getPositionX(), label->getLetter(5)->getPositionX());
  // Broken bytes show as one replacement each and do not swallow what follows.
  label->setString("a\xC3\xff\xE2\x82z");
  EXPECT_EQ(label->getStringLength(), 6);  // a, four replacements, z
  label->setString("ab");
  EXPECT_EQ(label->getStringLength(), 2);
  EXPECT_EQ(label->getLetter(2), nullptr);
  EXPECT_EQ(label->getChildrenCount(), 2u);
}

TEST_F(LabelTest, WrapsAtWordsInsideFixedDimensionsAndAligns) {
  Label* label = Label::createWithTTF("one two three four five six", fontPath(), 20, Size(90, 200),
                                      TextHAlignment::RIGHT, TextVAlignment::TOP);
  ASSERT_TRUE(label);
  EXPECT_GE(label->getStringNumLines(), 3);
  EXPECT_EQ(label->getContentSize(), Size(90, 200));
  // No letter reaches past the right edge; right-aligned lines end near it.
  float rightmost = 0;
  for (int i = 0; i < label->getStringLength(); ++i) {
    engine::Sprite* letter = label->getLetter(i);
    if (!letter->hasPicture()) continue;
    EXPECT_LE(letter->getPositionX() + letter->getContentSize().width / 2, 90.5f) << i;
    rightmost = std::max(rightmost, letter->getPositionX());
  }
  EXPECT_GT(rightmost, 75);
  // Top alignment: the first line sits at the top of the box.
  EXPECT_GT(label->getLetter(0)->getPositionY(), 170);

  label->enableWrap(false);
  EXPECT_EQ(label->getStringNumLines(), 1);
  Label* lines = Label::createWithTTF("a\nb\nc", fontPath(), 20);
  EXPECT_EQ(lines->getStringNumLines(), 3);
  EXPECT_GT(lines->getLetter(0)->getPositionY(), lines->getLetter(4)->getPositionY());
  // A single word longer than the line breaks inside it rather than overflowing.
  Label* word = Label::createWithTTF("abcdefghijklmnop", fontPath(), 20, Size(50, 0));
  EXPECT_GE(word->getStringNumLines(), 3);
}

TEST_F(LabelTest, MaxLineWidthWrapsWithoutFixingTheSize) {
  Label* label = Label::createWithTTF("one two three four", fontPath(), 20);
  const float oneLine = label->getContentSize().width;
  label->setMaxLineWidth(oneLine / 2);
  EXPECT_GE(label->getStringNumLines(), 2);
  EXPECT_LE(label->getContentSize().width, oneLine / 2 + 0.5f);
}

TEST_F(LabelTest, ALineAdvanceBringsLinesCloserAndLetsShrinkToFitKeepALargerFont) {
  const float line = Label::createWithTTF("a", fontPath(), 20)->getContentSize().height;
  Label* plain = Label::createWithTTF("a\na\na", fontPath(), 20);
  EXPECT_FLOAT_EQ(plain->getContentSize().height, 3 * line);
  Label* close = Label::createWithTTF("a\na\na", fontPath(), 20);
  close->setLineAdvance(0.8f);
  EXPECT_NEAR(close->getContentSize().height, line * (1 + 2 * 0.8f), 0.01f);
  // Each line starts 0.8 of a line below the one before; the first keeps its place under the top.
  EXPECT_NEAR(close->getContentSize().height - close->getLetter(0)->getPositionY(),
              plain->getContentSize().height - plain->getLetter(0)->getPositionY(), 0.01f);
  EXPECT_NEAR(close->getLetter(0)->getPositionY() - close->getLetter(2)->getPositionY(),
              0.8f * line, 0.01f);
  EXPECT_NEAR(close->getLetter(2)->getPositionY() - close->getLetter(4)->getPositionY(),
              0.8f * line, 0.01f);
  // Four lines in a box three of the font's own lines high: closer lines keep a larger font.
  auto shrunk = [&](float advance) {
    Label* text = Label::createWithTTF("a\nb\nc\nd", fontPath(), 20, Size(200, 3 * line));
    text->setLineAdvance(advance);
    text->setOverflow(Label::Overflow::SHRINK);
    return text->getRenderingFontSize();
  };
  EXPECT_GT(shrunk(0.7f), shrunk(1.0f));
}

TEST_F(LabelTest, ShrinkToFitPicksTheLargestFontThatFits) {
  Label* label = Label::createWithTTF("a rather long line of text", fontPath(), 40, Size(150, 30));
  label->setOverflow(Label::Overflow::SHRINK);
  const float size = label->getRenderingFontSize();
  EXPECT_LT(size, 40);
  EXPECT_GT(size, 4);
  // One size larger would not fit: compare with a label made directly at that size.
  Label* larger =
      Label::createWithTTF("a rather long line of text", fontPath(), size + 1, Size(150, 0));
  EXPECT_TRUE(larger->getContentSize().height > 30.5f || larger->getStringNumLines() > 1 ||
              larger->getContentSize().width > 150.5f);
  // Text that fits is left at its size.
  Label* fits = Label::createWithTTF("ok", fontPath(), 20, Size(150, 60));
  fits->setOverflow(Label::Overflow::SHRINK);
  EXPECT_EQ(fits->getRenderingFontSize(), 20);
}

TEST_F(LabelTest, OutlineWidensTheTextAndBitmapFontsIgnoreIt) {
  Label* plain = Label::createWithTTF("Wide", fontPath(), 30);
  Label* outlined = Label::createWithTTF("Wide", fontPath(), 30);
  outlined->enableOutline(engine::Color4B(0, 0, 0, 255), 4);
  EXPECT_TRUE(outlined->isOutlineEnabled());
  EXPECT_NEAR(outlined->getContentSize().width, plain->getContentSize().width + 4 * 8, 1.0f);
  EXPECT_NEAR(outlined->getContentSize().height, plain->getContentSize().height + 8, 1.0f);

  writeBitmapFont("blocks.fnt", "blocks.png");
  Label* bitmap = Label::createWithBMFont("blocks.fnt", "AA A");
  ASSERT_TRUE(bitmap);
  bitmap->enableOutline(engine::Color4B(0, 0, 0, 255), 4);
  EXPECT_FALSE(bitmap->isOutlineEnabled());
  // Four advances; the line is as tall as the font's line height.
  EXPECT_EQ(bitmap->getContentSize(), Size(12 + 12 + 8 + 12, 20));
}

// Bitmap metrics are exact: lines of 20, glyphs 16 high starting 4 below the line top.
TEST_F(LabelTest, VerticalAlignmentAndOverflowPlaceLinesInsideTheBox) {
  writeBitmapFont("blocks.fnt", "blocks.png");
  struct Case {
    TextVAlignment align;
    Label::Overflow overflow;
    Size dimensions;
    float firstCentreY;
    float height;
    bool secondLineVisible;
  };
  const Case cases[] = {
      {TextVAlignment::TOP, Label::Overflow::NONE, {30, 60}, 48, 60, true},
      {TextVAlignment::CENTER, Label::Overflow::NONE, {30, 60}, 38, 60, true},
      {TextVAlignment::BOTTOM, Label::Overflow::NONE, {30, 60}, 28, 60, true},
      {TextVAlignment::TOP, Label::Overflow::CLAMP, {30, 30}, 18, 30, false},
      {TextVAlignment::TOP, Label::Overflow::RESIZE_HEIGHT, {30, 10}, 28, 40, true},
  };
  for (const Case& c : cases) {
    Label* label = Label::createWithBMFont("blocks.fnt", "AAAA");
    ASSERT_TRUE(label);
    label->setOverflow(c.overflow);
    label->setVerticalAlignment(c.align);
    label->setDimensions(c.dimensions.width, c.dimensions.height);
    EXPECT_EQ(label->getStringNumLines(), 2);  // "AA" fits 30 wide, a third A would not
    EXPECT_FLOAT_EQ(label->getLetter(0)->getPositionY(), c.firstCentreY);
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.height);
    EXPECT_EQ(label->getLetter(2)->isVisible(), c.secondLineVisible);
  }
}

// A score card shows "Stage 2\n1,250": the break must start a second line and draw nothing itself,
// not the font's missing-glyph box, in any font kind, effect, wrapping mode or box.
TEST_F(LabelTest, ALineBreakStartsANewLineAndDrawsNothing) {
  writeBitmapFont("blocks.fnt", "blocks.png");
  // Some bitmap fonts carry a picture for the line break; it must not show either.
  writeSolid("breaks.png", 32, 32, {255, 128, 0, 255});
  ASSERT_TRUE(render_test::writeText(
      dir() + "breaks.fnt",
      "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\n"
      "page id=0 file=\"breaks.png\"\n"
      "char id=65 x=0 y=0 width=10 height=16 xoffset=0 yoffset=4 xadvance=12 page=0\n"
      "char id=10 x=0 y=0 width=10 height=16 xoffset=0 yoffset=4 xadvance=12 page=0\n"));
  enum Kind { TTF, OUTLINED, SHADOWED, BLURRED, BITMAP, BITMAP_BREAK, BITMAP_SHADOW };
  struct Case {
    Kind kind;
    bool wrap;
    Size dimensions;
    Label::Overflow overflow;
    int lines;
  };
  const Case cases[] = {
      {TTF, true, Size::ZERO, Label::Overflow::NONE, 2},
      {TTF, false, Size(300, 120), Label::Overflow::NONE, 2},
      {TTF, true, Size(90, 0), Label::Overflow::NONE, 3},  // "Stage" / "2" / "1,250"
      {TTF, false, Size(60, 30), Label::Overflow::SHRINK, 2},
      {TTF, true, Size(60, 30), Label::Overflow::SHRINK, 2},
      {OUTLINED, true, Size::ZERO, Label::Overflow::NONE, 2},
      {OUTLINED, false, Size(60, 30), Label::Overflow::SHRINK, 2},
      {SHADOWED, true, Size(300, 120), Label::Overflow::NONE, 2},
      {BLURRED, false, Size(60, 30), Label::Overflow::SHRINK, 2},
      {BITMAP, true, Size::ZERO, Label::Overflow::NONE, 2},
      {BITMAP_BREAK, true, Size::ZERO, Label::Overflow::NONE, 2},
      {BITMAP_BREAK, false, Size(20, 20), Label::Overflow::SHRINK, 2},
      {BITMAP_SHADOW, true, Size(100, 60), Label::Overflow::CLAMP, 2},
  };
  for (const Case& c : cases) {
    const bool bitmap = c.kind >= BITMAP;
    const std::string text = bitmap ? "AA\nAA" : "Stage 2\n1,250";
    const int lineBreak = static_cast<int>(text.find('\n'));
    Label* label =
        bitmap ? Label::createWithBMFont(c.kind == BITMAP ? "blocks.fnt" : "breaks.fnt", text)
               : Label::createWithTTF(text, fontPath(), 30);
    ASSERT_TRUE(label) << c.kind;
    if (c.kind == OUTLINED) label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    if (c.kind == SHADOWED || c.kind == BITMAP_SHADOW) label->enableShadow();
    if (c.kind == BLURRED) label->enableShadow(engine::Color4B(0, 0, 0, 255), Size(2, -2), 3);
    label->enableWrap(c.wrap);
    label->setOverflow(c.overflow);
    label->setDimensions(c.dimensions.width, c.dimensions.height);
    const std::string where = "case " + std::to_string(&c - cases);

    EXPECT_EQ(label->getStringNumLines(), c.lines) << where;
    // Letters stay one per character, the break included, so animations by index hit the
    // character they mean.
    ASSERT_EQ(label->getStringLength(), static_cast<int>(text.size())) << where;
    ASSERT_EQ(label->getChildrenCount(), text.size()) << where;
    auto* brk = dynamic_cast<engine::LabelLetter*>(label->getLetter(lineBreak));
    ASSERT_TRUE(brk) << where;
    EXPECT_FALSE(brk->hasPicture()) << where;
    EXPECT_FALSE(brk->getOutline().frame) << where;
    EXPECT_FALSE(brk->getShadow().frame) << where;
    for (int i = 0; i < label->getStringLength(); ++i) {
      if (i != lineBreak && text[static_cast<std::size_t>(i)] != ' ') {
        EXPECT_TRUE(label->getLetter(i)->hasPicture()) << where << " letter " << i;
      }
    }
    // The character after the break begins the last line: below the first, back at the left.
    engine::Sprite* first = label->getLetter(0);
    engine::Sprite* after = label->getLetter(lineBreak + 1);
    EXPECT_LT(after->getPositionY(), first->getPositionY() - 5) << where;
    EXPECT_LT(after->getPositionX(), label->getLetter(1)->getPositionX()) << where;
    if (c.overflow == Label::Overflow::SHRINK) {
      EXPECT_EQ(label->getContentSize(), c.dimensions) << where;
      EXPECT_LE(label->getLetter(static_cast<int>(text.size()) - 1)->getPositionY(),
                first->getPositionY())
          << where;
    }
  }
  Label* card = Label::createWithTTF("Stage 2\n1,250", fontPath(), 48, Size(340, 200),
                                     TextHAlignment::CENTER, TextVAlignment::CENTER);
  card->enableOutline(engine::Color4B(40, 40, 120, 255), 3);
  card->enableShadow(engine::Color4B(0, 0, 0, 200), Size(3, -3), 2);
  card->setPosition(engine::Vec2(216, 384));
  renderToArtifact(card, "label_line_break.png");
}

}  // namespace
