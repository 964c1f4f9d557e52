// Number formatting, animated labels, text boxes, the tip line and the list widgets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/actions/scale_actions.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "kit_fixture.h"
#include "presentation/asset_manager.h"
#include "ui_kit/auto_size_text_box.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/stat_list.h"
#include "ui_kit/table.h"
#include "ui_kit/tip_text.h"

namespace {

using KitTextTest = KitFixture;

LabelAnimated* animated(const std::string& text) {
  return LabelAnimated::createWithTTF(text, AssetManager::get_instance()->font(), 40);
}

TEST_F(KitTextTest, AnimatedLabelRefusesBadIndicesWithItsLogLines) {
  LabelAnimated* three = animated("abc");
  ASSERT_NE(three, nullptr);
  // Valid indices are 0 to 2, so the cases below try -1, 3 and 5.
  ASSERT_EQ(three->numLetters(), 3);
  LabelAnimated* one = animated("a");
  // The call is wrapped in a function so that it can run later, between starting and ending the
  // capture of stderr. Capturing afresh for each case keeps one case's log line from passing
  // another.
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  const Case cases[] = {
      {[&] { three->setCharScale(5, 2); },
       "LabelAnimated - Could not set character sprite scale, index out of bounds"},
      {[&] { three->setCharOpacity(3, 10); },
       "LabelAnimated - Could not set character sprite opacity, index out of bounds"},
      {[&] { three->setCharRotation(-1, 10); },
       "LabelAnimated - Could not set character sprite rotation, index out of bounds"},
      {[&] { three->runActionOnSpriteAtIndex(-1, engine::ScaleTo::create(1, 2)); },
       "LabelAnimated::runActionOnSpriteAtIndex - index out of bounds"},
      {[&] { one->runActionOnAllSpritesSequentially(engine::ScaleTo::create(1, 2), 1); },
       "LabelAnimated - runActionOnAllSpritesSequentially() requires at least 2 children to "
       "operate"},
      {[&] { one->runActionOnAllSpritesSequentiallyReverse(engine::ScaleTo::create(1, 2), 1); },
       "LabelAnimated - runActionOnAllSpritesSequentiallyReverse() requires at least 2 children "
       "to operate"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    c.call();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find(c.line), std::string::npos) << logged;
  }
  // A refused call must also leave the letters as they were: full size, opaque and with no action
  // started.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(three->letter(i)->getScale(), 1);
    EXPECT_EQ(three->letter(i)->getOpacity(), 255);
    EXPECT_EQ(three->letter(i)->getNumberOfRunningActions(), 0u);
  }
  EXPECT_EQ(one->letter(0)->getNumberOfRunningActions(), 0u);
  // Opacities outside 0..255 are clamped.
  three->setCharOpacity(0, 900);
  // Stored in a byte without clamping, 900 would become 132 and -5 would become 251.
  three->setCharOpacity(1, -5);
  EXPECT_EQ(three->letter(0)->getOpacity(), 255);
  EXPECT_EQ(three->letter(1)->getOpacity(), 0);
}

TEST_F(KitTextTest, SequentialLetterActionsAreStaggeredAndTheLastRunsTheExtras) {
  LabelAnimated* label = animated("abcde");
  engine::RefPtr<LabelAnimated> keep(label);  // to look at it after it removed itself
  layer->addChild(label);
  int finished = 0;
  label->runActionOnAllSpritesSequentially(engine::ScaleTo::create(0.5f, 2), 1, true,
                                           [&] { ++finished; });
  // Letter i starts 0.25 s x i after the first: at 0.55 s the first is done, the second is
  // 0.3 s into its 0.5 s and the last has not begun.
  seconds(0.55f);
  EXPECT_FLOAT_EQ(label->letter(0)->getScale(), 2);
  EXPECT_NEAR(label->letter(1)->getScale(), 1.6f, 0.02f);
  EXPECT_FLOAT_EQ(label->letter(4)->getScale(), 1);
  EXPECT_EQ(label->getParent(), layer);
  // The last letter starts at 4 x 0.25 = 1 s and ends at 1.5 s; the clock now stands at 1.55 s.
  // The callback and the removal belong to that letter, hence one call and not five.
  seconds(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(label->getParent(), nullptr) << "removal after the last letter";
}

TEST_F(KitTextTest, SevenNodesInRowsOfThreeCentreTheLastRow) {
  NodeVector nodes;
  for (int i = 0; i < 7; ++i) {
    engine::Node* n = engine::Node::create();
    n->setContentSize(engine::Size(50, 50));
    n->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    nodes.push_back(n);
  }
  const engine::Vec2 gap(10, 20);
  const engine::Vec2 padding(15, 5);
  Table* table = Table::create(nodes, 400, 3, gap, padding);
  table->setPosition(engine::Vec2(500, 500));
  EXPECT_EQ(table->get_per_row(), 3);
  EXPECT_EQ(table->get_rows(), 3);
  EXPECT_EQ(table->get_empty_slots(), 2);
  // Cells: (400 - 2 x 10 - 30) / 3 = 116.67 wide; height 2 x 20 + 3 x 116.67 + 10.
  const float cell = (400.0f - 20 - 30) / 3;
  EXPECT_NEAR(table->height(), 40 + 3 * cell + 10, 1e-3);
  const float left = table->leftEdge();
  const float top = table->topEdge();
  for (int i = 0; i < 6; ++i) {
    // Node edges are compared with the table's own edges, so children are placed in the same
    // coordinates as the table, not relative to its corner. Node 4, in column 1 of row 1, has its
    // left edge 15 + 126.67 = 141.67 from the table's left and its top 5 + 136.67 = 141.67 below
    // the table's top.
    EXPECT_NEAR(nodes[i]->leftEdge(), left + 15 + (i % 3) * (cell + 10), 1e-3) << i;
    EXPECT_NEAR(nodes[i]->topEdge(), top - 5 - (i / 3) * (cell + 20), 1e-3) << i;
  }
  // The single node of the last row stands in the middle column's place, centred.
  EXPECT_NEAR(nodes[6]->getPositionX(), 500, 1e-3);
  EXPECT_NEAR(nodes[6]->getPositionX(), nodes[1]->getPositionX(), 1e-3);
  EXPECT_NEAR(nodes[6]->topEdge(), top - 5 - 2 * (cell + 20), 1e-3);

  // As many as fit when the count per row is not fixed: (10 + 400 - 30) / (10 + 116.67) = 3.
  Table* fitted = Table::create(nodes, 400, gap, padding);
  // This depends on the first table having scaled the nodes to 116.67. At their original width of
  // 50 the same sum would be 380 / 60, and six would fit.
  EXPECT_EQ(fitted->get_per_row(), 3);
  // A cell wider than the table still gets a row of its own.
  Table* narrow = Table::create(nodes, 50, gap, padding);
  // The sum gives (10 + 50 - 30) / 126.67, about 0.24, so the count has to be raised to 1 for the
  // nodes to be placed at all.
  EXPECT_EQ(narrow->get_per_row(), 1);
  EXPECT_EQ(narrow->get_rows(), 7);
}

TEST_F(KitTextTest, TipLineShowsEveryTipOncePerCycleEveryTenSeconds) {
  std::vector<std::string> tips;
  for (int i = 0; i < 9; ++i) tips.push_back("Tip number " + std::to_string(i));
  TipText* line = TipText::create("", 0, nullptr, tips);
  ASSERT_NE(line, nullptr);
  line->set_values(800, 200, 40);
  layer->addChild(line);
  std::vector<std::string> shown{line->get_label()->getString()};
  // The starting tip plus 26 changes make 27 entries, three full cycles of nine.
  for (int i = 0; i < 26; ++i) {
    // Stopping just short of ten seconds catches an early change; the remaining 0.1 s has to bring
    // the new tip.
    seconds(9.9f);
    EXPECT_EQ(line->get_label()->getString(), shown.back()) << "changed early";
    seconds(0.1f);
    shown.push_back(line->get_label()->getString());
  }
  ASSERT_EQ(shown.size(), 27u);
  for (int cycle = 0; cycle < 3; ++cycle) {
    // A set drops repeats, so nine elements mean that none of the nine tips was shown twice or
    // left out. Cycle 1, for example, covers entries 9 to 17.
    const std::set<std::string> seen(shown.begin() + cycle * 9, shown.begin() + cycle * 9 + 9);
    EXPECT_EQ(seen.size(), 9u) << "cycle " << cycle;
  }
  // Three cycles in the same order would point to a shuffle that does nothing.
  EXPECT_FALSE(std::equal(shown.begin(), shown.begin() + 9, shown.begin() + 9) &&
               std::equal(shown.begin(), shown.begin() + 9, shown.begin() + 18));
}

TEST_F(KitTextTest, TipLineWithoutTipsKeepsItsText) {
  TipText* line = TipText::create("Welcome", 0);
  ASSERT_NE(line, nullptr);
  layer->addChild(line);
  seconds(11);
  EXPECT_EQ(line->get_label()->getString(), "Welcome");
}

TEST_F(KitTextTest, AutoSizeTextScrollsOnlyWhenTallerThanItsBox) {
  const std::string longer =
      "A long explanation that needs several lines at this width, and then a few more lines to "
      "be sure it does not fit into a small box at all, however it wraps.";
  struct Case {
    std::string text;
    float height;
    bool scrolls;
  };
  // The long text appears with both heights, which shows that the room available decides about
  // scrolling and not the length of the text.
  for (const Case& c :
       {Case{"Short", 400, false}, Case{longer, 400, false}, Case{longer, 60, true}}) {
    SCOPED_TRACE(c.text.substr(0, 10) + " in " + std::to_string(c.height));
    AutoSizeTextBox* box = AutoSizeTextBox::create(c.text, 500, c.height, true, 30);
    ASSERT_NE(box, nullptr);
    box->setPosition(engine::Vec2(540, 900));
    EXPECT_EQ(box->get_scroll_view() != nullptr, c.scrolls);
    engine::Label* label = box->get_label();
    EXPECT_LE(label->width(), 500.5f);
    if (c.scrolls) {
      engine::ui::ScrollView* view = box->get_scroll_view();
      EXPECT_FLOAT_EQ(view->getContentSize().height, c.height);
      EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, label->height());
      EXPECT_GT(label->height(), c.height);
      EXPECT_FLOAT_EQ(view->topEdge(), box->topEdge());
      EXPECT_NEAR(label->leftEdge(), 0, 1e-3);
      // Inside the view the label is placed in the inner container, whose origin is at the bottom
      // left. That container is as tall as the label, so a top edge equal to the label's height
      // means the text starts at the very top.
      EXPECT_NEAR(label->topEdge(), label->height(), 1e-3);
    } else {
      EXPECT_EQ(label->getParent(), box);
      // Without a view the label is the box's own child, yet it carries the same coordinates as
      // the box.
      EXPECT_EQ(label->getPosition(), engine::Vec2(540, 900));
      EXPECT_LE(box->height(), c.height);
    }
  }
}

TEST_F(KitTextTest, StatTitleIsCentredAndValuesSitFlushAtTheEdges) {
  const engine::Size size(600, 60);
  const engine::Vec2 padding(12, 6);
  StatItem* title = StatItem::create_title("Statistics", nullptr, size, padding);
  StatItem* item = StatItem::create<int>("Games played", 12345, nullptr, size, padding);
  StatItem* blank = StatItem::create_empty(nullptr, size, padding);
  for (StatItem* i : {title, item, blank}) {
    ASSERT_NE(i, nullptr);
    // Centred at x 300 and 600 wide, an item reaches from 0 to 600, so the caption starts at 12
    // and the value ends at 588.
    i->setPosition(engine::Vec2(300, 100));
  }
  EXPECT_EQ(title->get_value(), nullptr);
  EXPECT_NEAR((title->get_name()->leftEdge() + title->get_name()->rightEdge()) * 0.5f, 300, 1e-3);
  EXPECT_EQ(item->get_value()->getString(), "12,345");
  EXPECT_NEAR(item->get_name()->leftEdge(), 12, 1e-3);
  EXPECT_NEAR(item->get_value()->rightEdge(), 600 - 12, 1e-3);
  // The caption takes the item's height less the padding above and below: 60 - 2 x 6 = 48.
  EXPECT_NEAR(item->get_name()->height(), 60 - 12, 1e-3);
  EXPECT_LE(item->get_value()->height(), item->get_name()->height() + 1e-3);
  EXPECT_EQ(blank->get_name()->getString(), " ");
  EXPECT_EQ(blank->get_value()->getString(), " ");
}

// A list reads as one table: when a long caption has to shrink to share its line with its value,
// every row takes that text height; the title keeps its own, and every row still fits its line.
TEST_F(KitTextTest, StatListRowsShareTheTextHeightOfTheirMostCrowdedRow) {
  const engine::Size size(300, 40);
  const engine::Vec2 padding(10, 0);
  // The items get no size here; size and padding are given to the list, so text heights are read
  // after StatList::create has run.
  StatItem* title = StatItem::create_title("Stats");
  StatItem* short_row = StatItem::create<int>("Plays", 7);
  StatItem* long_row = StatItem::create<int>("Combo Hardcore Highest Score Ever", 1234567);
  StatList* list = StatList::create({title, short_row, long_row}, size, padding);
  ASSERT_NE(list, nullptr);
  const float crowded = long_row->get_name()->height();
  // With no vertical padding an unshrunk caption would be 40 high, so crowded has to be below 36.
  EXPECT_LT(crowded, 0.9f * (size.height - 2 * padding.y)) << "the long caption had to shrink";
  EXPECT_NEAR(short_row->get_name()->height(), crowded, 1e-3);
  EXPECT_LE(short_row->get_value()->height(), crowded + 1e-3);
  EXPECT_GT(title->get_name()->height(), crowded);
  for (StatItem* row : {short_row, long_row}) {
    EXPECT_LE(row->get_name()->rightEdge(), row->get_value()->leftEdge() + 1e-3);
    // From the caption's left edge to the value's right edge it is 300 - 2 x 10 = 280: both stay
    // flush with the padding, and the check above keeps them from overlapping in between.
    EXPECT_NEAR(row->get_value()->rightEdge() - row->get_name()->leftEdge(),
                size.width - 2 * padding.x, 1e-3);
  }
}

}  // namespace
