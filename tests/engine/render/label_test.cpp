#include "engine/core/label.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/sprite.h"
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

}  // namespace
