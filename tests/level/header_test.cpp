#include "level/header.h"

#include "engine/core/label.h"
#include "level/header_top_labels.h"
#include "level_fixture.h"
#include "scoring/score_calculator.h"
#include "presentation/theme.h"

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

TEST_F(HeaderTest, ModulesStackInsideTheHeader) {
  header->enable_modules(Header::SCORE | Header::MULTIPLIER | Header::SWAPS | Header::BAR);
  header->update_strings();
  // In the order of enabling: swaps come before the score.
  std::vector<engine::Node*> column = {header->get_top_labels(), header->get_swaps_label(),
                                       header->get_score_label(), header->get_timer_bar()};
  for (size_t i = 0; i < column.size(); ++i) {
    EXPECT_GE(column[i]->bottomEdge(), -0.5f) << i;
    EXPECT_LE(column[i]->topEdge(), 150.5f) << i;
    EXPECT_LE(column[i]->width(), 400.5f) << i;
    if (i > 0) {
      EXPECT_LE(column[i]->topEdge(), column[i - 1]->bottomEdge() + 0.01f) << i;
    }
  }
}

}  // namespace
