#include "engine/core/clipping_rect_node.h"
#include "engine/platform/file_utils.h"
#include "level/header.h"
#include "level_fixture.h"

namespace {

struct LayoutCase {
  float window_height;
  int columns;
  int rows;
  bool top_visible;
  float header_height;
  float field_width;
  float field_height;
};

// Read by the test's name in listings, instead of the case's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.columns << "x" << c.rows << " in 432x" << c.window_height
      << (c.top_visible ? ", reservoir shown" : "");
}

class LevelLayoutTest : public LevelFixture, public ::testing::WithParamInterface<LayoutCase> {};

// 432 wide: layer = window less the 5 % info bar; inner width 423.36; bottom margin 1 %; a
// border of 3 % of the available height; the header at least 20 % of the layer.
TEST_P(LevelLayoutTest, HeaderAndSquareCelledBoardShareTheLayer) {
  const LayoutCase c = GetParam();
  engine::Director::getInstance()->setWindowSize(engine::Size(432, c.window_height));
  LevelData data;
  data.width = c.columns;
  data.height = c.rows;
  LevelBools bools;
  bools.top_visible = c.top_visible;
  Level* built = start(Rules::counted, data, bools);
  ASSERT_NE(built, nullptr);
  Header* header = built->get_header();
  PlayingField* field = built->get_field();
  const float layer_height = c.window_height * 0.95f;
  EXPECT_NEAR(header->height(), c.header_height, 0.01f);
  EXPECT_NEAR(header->topEdge(), layer_height, 0.01f);
  EXPECT_NEAR(field->width(), c.field_width, 0.01f);
  EXPECT_NEAR(field->height(), c.field_height, 0.01f);
  EXPECT_NEAR(field->bottomEdge(), layer_height * 0.01f, 0.01f);
  EXPECT_NEAR((field->leftEdge() + field->rightEdge()) / 2, 216.0f, 0.01f);
  EXPECT_GT(header->bottomEdge(), field->topEdge());
  EXPECT_NEAR(Block::spriteDimension, c.field_width / c.columns, 0.01f);
  // Blocks show only on the board: its parent clips to exactly the board's rectangle.
  auto* clip = dynamic_cast<engine::ClippingRectangleNode*>(field->getParent());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->getClippingRegion().origin.y, field->getBoundingBox().origin.y);
  EXPECT_EQ(clip->getClippingRegion().size.height, field->height());
  EXPECT_EQ(clip->convertToWorldSpace(engine::Vec2(10, 20)), engine::Vec2(10, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LevelLayoutTest,
    ::testing::Values(
        // A tall screen: the board takes the whole inner width, the header the rest.
        LayoutCase{1000, 6, 9, false, 277.245f, 423.36f, 635.04f},
        // The usual window: the header's minimum wins and the board gives up width.
        LayoutCase{768, 6, 9, false, 145.92f, 369.81f, 554.715f},
        LayoutCase{768, 6, 30, false, 145.92f, 110.943f, 554.715f},
        // The reservoir shown: laid out twice as tall.
        LayoutCase{1000, 6, 9, true, 190.0f, 240.762f, 722.285f}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      const LayoutCase& c = info.param;
      return std::to_string(c.columns) + "x" + std::to_string(c.rows) + "In" +
             std::to_string(static_cast<int>(c.window_height)) + (c.top_visible ? "Tall" : "");
    });

}  // namespace

namespace {

// A level whose rules leave no board without lines: a single block type.
class SingleTypeLevel : public Level {
 public:
  using Level::Level;
  void generate_blocks() override {
    calculator.types_grow = false;
    calculator.number_of_types = 1;
    Level::generate_blocks();
  }
};

using LevelBoardMessageTest = LevelFixture;

TEST_F(LevelBoardMessageTest, ABoardThatCannotBeDealtWithoutLinesIsPlayedAndThePlayerIsTold) {
  LevelData data;
  data.mode = 7;
  engine::RefPtr<Level> built(new SingleTypeLevel(data, LevelBools()));
  built->release();  // the RefPtr holds the only reference
  ASSERT_TRUE(built->init());
  run(built.get());
  bool told = false;
  for (engine::Node* child : built->getChildren()) told = told || child->getLocalZOrder() == 999;
  EXPECT_TRUE(told);
  EXPECT_TRUE(built->is_input_enabled());
  wait(6);  // the message goes by itself
  told = false;
  for (engine::Node* child : built->getChildren()) told = told || child->getLocalZOrder() == 999;
  EXPECT_FALSE(told);
}

}  // namespace

namespace {

// A theme folder's font that is not a font (an empty file, or random bytes) must not keep the
// level from building in any theme: the theme falls back to the game's own font.
class BrokenThemeFontTest : public LevelFixture,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenThemeFontTest, EveryThemesLevelBuildsWithItsHeader) {
  test_support::TempFolder overlay{"tumbrix-fonts"};
  for (const AssetManager::ThemeInfo& info : AssetManager::theme_table()) {
    for (const char* file : {"font.ttf", "button_font.ttf", "congratulate_font.ttf"}) {
      std::filesystem::create_directories(overlay.path() / info.folder);
      overlay.write(std::string(info.folder) + file, GetParam());
    }
  }
  engine::FileUtils::getInstance().addSearchPath(overlay.dir(), true);
  AssetManager::destroy_instance();
  for (const AssetManager::ThemeInfo& info : AssetManager::theme_table()) {
    SCOPED_TRACE(info.name);
    AssetManager::get_instance()->apply_theme(info.id);
    EXPECT_EQ(AssetManager::get_instance()->font(), "font.ttf");
    Level* built = start();
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built->get_header(), nullptr);
    level = nullptr;
    engine::Director::destroyInstance();
    test_support::set_window();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenThemeFontTest,
                         ::testing::Values(std::string(), std::string("\x13\x37 not a font", 13)));

}  // namespace
