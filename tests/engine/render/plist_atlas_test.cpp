/*
 * Feeds property-list text to engine::parsePlistAtlas and checks both outcomes: a filled atlas, or
 * a false result with a message in the error string. The accepted inputs cover three frame
 * layouts, whose differently named keys must end up in the same PlistFrame fields. The rejected
 * inputs are mostly built from the same small skeleton as the accepted ones, each with its own
 * defect. Everything is held in memory, so no atlas file or page picture is needed.
 */
#include "engine/render/plist_atlas.h"

#include <gtest/gtest.h>

namespace {

// Both arguments are pasted in unescaped as the insides of their dictionaries, so a caller can
// pass deliberately unbalanced content, such as a key with no value. Empty metadata still leaves a
// metadata dictionary, only without a format key.
std::string wrap(const std::string& frames, const std::string& metadata) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

TEST(PlistAtlas, ReadsFormatTwoWithRotationTrimAndPageNames) {
  const std::string text = wrap(
      "<key>shape1.png</key><dict><key>frame</key><string>{{2,4},{60,30}}</string>"
      "<key>offset</key><string>{1,-2}</string><key>rotated</key><true/>"
      "<key>sourceColorRect</key><string>{{3,5},{60,30}}</string>"
      "<key>sourceSize</key><string>{ 66 , 40 }</string></dict>",
      "<key>format</key><integer>2</integer><key>textureFileName</key><string>a.png</string>"
      "<key>realTextureFileName</key><string>b.png</string><key>size</key><string>{128,64}</"
      "string>");
  std::string error;
  auto atlas = engine::parsePlistAtlas(text, error);
  // Stops the test here when parsing fails, since the lines below dereference the result.
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->format, 2);
  EXPECT_EQ(atlas->textureFileName, "a.png");
  EXPECT_EQ(atlas->realTextureFileName, "b.png");
  EXPECT_EQ(atlas->pageWidth, 128);
  ASSERT_EQ(atlas->frames.size(), 1u);
  const engine::PlistFrame& f = atlas->frames[0];
  EXPECT_EQ(f.name, "shape1.png");
  EXPECT_EQ(f.x, 2);
  EXPECT_EQ(f.y, 4);
  // The size is expected just as the file writes it, {60,30}, even though the frame is rotated:
  // width and height are not swapped.
  EXPECT_EQ(f.width, 60);
  EXPECT_EQ(f.height, 30);
  EXPECT_TRUE(f.rotated);
  EXPECT_EQ(f.offsetX, 1);
  EXPECT_EQ(f.offsetY, -2);
  // The source text is "{ 66 , 40 }", so this also checks that blanks around the numbers are
  // accepted.
  EXPECT_EQ(f.sourceWidth, 66);
  EXPECT_EQ(f.sourceHeight, 40);
  EXPECT_EQ(f.colorX, 3);
}

TEST(PlistAtlas, ReadsFormatThreeWithAliasesAndFormatZero) {
  std::string error;
  // Format 3 spells the same facts with other keys: textureRect gives the position 5,6 and
  // spriteSourceSize the untrimmed 14 by 16.
  auto three = engine::parsePlistAtlas(
      wrap("<key>a</key><dict><key>aliases</key><array><string>b</string></array>"
           "<key>spriteOffset</key><string>{0,1}</string><key>spriteSize</key><string>{10,12}</"
           "string>"
           "<key>spriteSourceSize</key><string>{14,16}</string>"
           "<key>textureRect</key><string>{{5,6},{10,12}}</string>"
           "<key>textureRotated</key><false/></dict>",
           "<key>format</key><integer>3</integer>"),
      error);
  ASSERT_TRUE(three) << error;
  ASSERT_EQ(three->frames.size(), 1u);
  EXPECT_EQ(three->frames[0].x, 5);
  EXPECT_EQ(three->frames[0].height, 12);
  EXPECT_EQ(three->frames[0].sourceWidth, 14);
  EXPECT_EQ(three->frames[0].offsetY, 1);
  // An alias stays a name on its frame; it does not add a second entry, hence the single frame
  // expected above.
  EXPECT_EQ(three->frames[0].aliases, std::vector<std::string>{"b"});

  // The metadata holds no format key here, and the rectangle comes as four separate integers
  // instead of one string.
  auto zero = engine::parsePlistAtlas(
      wrap("<key>z</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2</integer>"
           "<key>width</key><integer>3</integer><key>height</key><integer>4</integer></dict>",
           ""),
      error);
  ASSERT_TRUE(zero) << error;
  EXPECT_EQ(zero->frames[0].width, 3);
  EXPECT_EQ(zero->frames[0].sourceHeight, 4);  // untrimmed when the file says nothing
}

TEST(PlistAtlas, RejectsBrokenFilesWithAReason) {
  const std::string good =
      wrap("<key>a</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>",
           "<key>format</key><integer>2</integer>");
  // Opens and closes 70 arrays, so the markup stays balanced and depth is the only thing to object
  // to.
  std::string deep;
  for (int i = 0; i < 70; ++i) deep += "<array>";
  for (int i = 0; i < 70; ++i) deep += "</array>";
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "hello, world"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"no dictionary", "<plist><array/></plist>"},
      {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
      {"key without value", wrap("<key>a</key>", "")},
      {"frame not a dict", wrap("<key>a</key><string>x</string>", "")},
      {"empty rectangle",
       wrap("<key>a</key><dict><key>frame</key><string>{{0,0},{0,8}}</string></dict>",
            "<key>format</key><integer>2</integer>")},
      {"negative origin",
       wrap("<key>a</key><dict><key>frame</key><string>{{-1,0},{4,8}}</string></dict>",
            "<key>format</key><integer>2</integer>")},
      {"three numbers",
       wrap("<key>a</key><dict><key>frame</key><string>{{0,0},{8}}</string></dict>",
            "<key>format</key><integer>2</integer>")},
      {"not a number",
       wrap("<key>a</key><dict><key>frame</key><string>{{0,0},{8,x}}</string></dict>",
            "<key>format</key><integer>2</integer>")},
      {"infinite", wrap("<key>a</key><dict><key>frame</key><string>{{0,0},{8,inf}}</string></dict>",
                        "<key>format</key><integer>2</integer>")},
      {"unknown format", wrap("", "<key>format</key><integer>9</integer>")},
      {"over 1 MB", std::string(2 << 20, ' ')},
      // Deep nesting where nothing else is wrong: under an unused metadata key.
      {"nested too deep",
       wrap("<key>a</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>",
            "<key>format</key><integer>2</integer><key>extra</key>" + deep)},
  };
  for (const auto& [label, text] : cases) {
    // Declared anew for each case, so a message left by an earlier one cannot satisfy the check
    // for a non-empty reason.
    std::string error;
    EXPECT_FALSE(engine::parsePlistAtlas(text, error)) << label;
    EXPECT_FALSE(error.empty()) << label;
  }
  // The control: the intact text that the truncated case cuts in half must parse, which shows that
  // the shared skeleton is not what gets the others rejected.
  std::string error;
  EXPECT_TRUE(engine::parsePlistAtlas(good, error)) << error;
}

}  // namespace
