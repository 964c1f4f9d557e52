#include "level/header.h"

#include "engine/core/label.h"
#include "level/header_top_labels.h"
#include "level_fixture.h"
#include "presentation/theme.h"
#include "scoring/score_calculator.h"

namespace {

class HeaderTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    header = Header::create(&calculator);
    ASSERT_NE(header.get(), nullptr);
    header->set_dimensions(400, 150);
  }
  void TearDown() override {
    header = nullptr;
    LevelFixture::TearDown();
  }
  ScoreCalculator calculator;
  engine::RefPtr<Header> header;
};

TEST_F(HeaderTest, ShowsScoreSwapsAndTheMultiplierWithTheBoughtBonus) {
  header->enable_modules(Header::SCORE | Header::MULTIPLIER | Header::SWAPS);
  calculator.score = 1234567;
  calculator.swaps_left = 7;
  calculator.previous_swaps = 7;
  calculator.multiplier = 4;
  calculator.user_multiplier = 2;
  calculator.number_of_types = 7;
  calculator.swapped = 3;
  header->update_strings();
  EXPECT_EQ(header->get_score_label()->getString(), "Score: 1,234,567");
  EXPECT_EQ(header->get_swaps_label()->getString(), "Swaps left: 7");
  HeaderTopLabels* top = header->get_top_labels();
  EXPECT_EQ(top->get_multiplier_label()->getString(), "Multiplier: 4+2 ");
  EXPECT_EQ(top->get_types_label()->getString(), "Types: 7");
  EXPECT_EQ(top->get_swapped_label()->getString(), "Swapped: 3 ");
  calculator.user_multiplier = 0;
  header->update_strings();
  EXPECT_EQ(top->get_multiplier_label()->getString(), "Multiplier: 4 ");
}

TEST_F(HeaderTest, SwapsGainedFlashesLossesAndGainsInTheirColoursAndRestarts) {
  header->enable_modules(Header::SWAPS | Header::SWAPS_GAINED);
  engine::Label* flash = header->get_swaps_gained_label();
  ASSERT_NE(flash, nullptr);
  calculator.previous_swaps = 10;
  calculator.swaps_left = 9;
  header->update_strings();
  EXPECT_EQ(flash->getString(), " -1");
  EXPECT_EQ(flash->getTextColor(), GET_THEME_COLOR("headerSwapsGainedLabelNegative"));
  // Showing the change leaves the score alone, and the same change does not flash twice.
  EXPECT_EQ(calculator.previous_swaps, 10);
  flash->setString("shown");
  header->update_strings();
  EXPECT_EQ(flash->getString(), "shown");
  EXPECT_EQ(flash->getNumberOfRunningActions(), 1u);
  calculator.swaps_left = 21;
  header->update_strings();
  EXPECT_EQ(flash->getString(), " +12");
  EXPECT_EQ(flash->getTextColor(), GET_THEME_COLOR("headerSwapsGainedLabelPositive"));
  EXPECT_EQ(flash->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(flash->getOpacity(), 0);  // the new flash starts from transparent
}

TEST_F(HeaderTest, EnablingAModuleTwiceAddsNothing) {
  header->enable_modules(Header::SCORE | Header::BAR);
  const size_t children = header->getChildrenCount();
  TimerBar* bar = header->get_timer_bar();
  header->enable_modules(Header::SCORE | Header::BAR);
  EXPECT_EQ(header->getChildrenCount(), children);
  EXPECT_EQ(header->get_timer_bar(), bar);
}

TEST_F(HeaderTest, WithoutTheBarTimeIsZeroAndTimerRequestsAreIgnored) {
  header->enable_modules(Header::SCORE);
  header->set_allowed_timer_time(10);
  header->set_time(5);
  header->resume_timer();
  header->reset_timer();
  EXPECT_FLOAT_EQ(header->get_time(), 0);
  EXPECT_FALSE(header->timer_running());
}

// Whatever the modules, every line keeps clear of the panel's frame: nothing reaches the top 5 %
// or the bottom 5 % of the header (Time Attack's two top lines, score and timer bar once
// reached over both edges).
TEST_F(HeaderTest, ModulesStackInsideThePanelsFrame) {
  struct Case {
    const char* mode;
    int modules;
  };
  const Case cases[] = {
      {"Standard",
       Header::SCORE | Header::MULTIPLIER | Header::SWAPS | Header::SWAPS_GAINED | Header::BAR},
      {"Time Attack", Header::SCORE | Header::BAR},
      {"Puzzle", Header::SCORE | Header::STAGE},
      {"Combo", Header::SCORE | Header::BAR | Header::STAGE},
      {"Freeplay", Header::SCORE},
  };
  for (const Case& c : cases) {
    header = Header::create(&calculator);
    ASSERT_NE(header.get(), nullptr);
    header->set_dimensions(400, 150);
    header->enable_modules(c.modules);
    header->update_strings();
    std::vector<engine::Node*> column = {header->get_top_labels()};
    for (engine::Node* item : {static_cast<engine::Node*>(header->get_swaps_label()),
                               static_cast<engine::Node*>(header->get_stage_label()),
                               static_cast<engine::Node*>(header->get_score_label()),
                               static_cast<engine::Node*>(header->get_timer_bar())}) {
      if (item) column.push_back(item);
    }
    for (size_t i = 0; i < column.size(); ++i) {
      EXPECT_GE(column[i]->bottomEdge(), 0.05f * 150 - 0.5f) << c.mode << " " << i;
      EXPECT_LE(column[i]->topEdge(), 0.95f * 150 + 0.5f) << c.mode << " " << i;
      EXPECT_LE(column[i]->width(), 400.5f) << c.mode << " " << i;
      EXPECT_GT(column[i]->height(), 8.0f) << c.mode << " " << i << ": still readable";
      if (i > 0) {
        EXPECT_LE(column[i]->topEdge(), column[i - 1]->bottomEdge() + 0.01f) << c.mode << " " << i;
      }
    }
  }
}

// A long line of counters (big numbers, a wide font) shrinks only the counters, to their share of
// the width; the score keeps the line height its slot gives it. (Once the whole header shrank
// with them, and a line that grew after sizing could reach the frame.)
TEST_F(HeaderTest, AWideLineOfCountersShrinksOnlyItselfToItsShareOfTheWidth) {
  header->enable_modules(Header::SCORE | Header::MULTIPLIER | Header::SWAPS | Header::BAR);
  header->update_strings();
  const float score_height = header->get_score_label()->height();
  const float bar_height = header->get_timer_bar()->height();
  calculator.swapped = 123456789;
  calculator.multiplier = 123456789;
  calculator.user_multiplier = 987654321;
  header->update_strings();
  HeaderTopLabels* counters = header->get_top_labels();
  EXPECT_FALSE(counters->line_too_wide());
  EXPECT_LE(counters->string_width(), 0.8f * 400 + 0.5f);
  EXPECT_LT(counters->get_swapped_label()->height(), 0.8f * score_height);
  EXPECT_NEAR(header->get_score_label()->height(), score_height, 0.01f);
  EXPECT_NEAR(header->get_timer_bar()->height(), bar_height, 0.01f);
  // The three stay one row, centred on the header, clear of each other.
  EXPECT_LE(counters->get_swapped_label()->rightEdge(), counters->get_multiplier_label()->leftEdge());
  EXPECT_LE(counters->get_multiplier_label()->rightEdge(), counters->get_types_label()->leftEdge());
}

}  // namespace
