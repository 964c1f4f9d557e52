/*
 * Pins the static mode tables to literal values: the ids that get_mode_id derives from mode
 * numbers, the numbers, names and prices in the two maps, and parts of the description strings.
 * The tests read the tables directly and start no level, so a failure here points at the table
 * data or the lookup and not at play. The expected rows are written out by hand, so a changed name
 * or price has to be changed here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/mode.h"

namespace {

TEST(ModeTableTest, ModeIdsComeFromEitherTableAndAreZeroForTheTutorialAndUnknownNumbers) {
  // Ids run from zero in the normal table and from 100 in the hardcore one: mode 8 gives 7, mode 9
  // gives 100. Mode 1 shares 0 with the tutorial and with unknown numbers, so an id of 0 does not
  // tell which of them was asked for.
  const struct {
    int number;
    int id;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {8, 7}, {9, 100}, {10, 101}, {11, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(get_mode_id(c.number), c.id) << "mode " << c.number;
}

TEST(ModeTableTest, TablesListTheirModesInAscendingNumberWithNamesAndPrices) {
  struct Row {
    int number;
    std::string name;
    int price;
  };
  const std::vector<Row> normal = {{1, "Standard", 0},     {2, "Championship", 0},
                                   {3, "Puzzle", 32000},   {4, "Combo", 20000},
                                   {5, "Strategy", 25000}, {6, "Time Attack", 40000},
                                   {7, "Freeplay", 12000}, {8, "Custom", 25000}};
  const std::vector<Row> hardcore = {{9, "Puzzle Hardcore", 32000}, {10, "Combo Hardcore", 32000}};
  // std::map iterates in ascending key order, so the rows come out sorted by mode number whatever
  // order the table was written in.
  auto rows = [](const std::map<int, Mode*>& table) {
    std::vector<Row> out;
    for (const auto& [number, mode] : table) out.push_back({number, mode->name, mode->price});
    return out;
  };
  auto same = [](const std::vector<Row>& a, const std::vector<Row>& b) {
    // Sizes are compared first, which keeps the index below within b as well.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].number != b[i].number || a[i].name != b[i].name || a[i].price != b[i].price)
        return false;
    }
    return true;
  };
  EXPECT_TRUE(same(rows(Modes), normal));
  EXPECT_TRUE(same(rows(HardcoreModes), hardcore));
}

TEST(ModeTableTest, BuiltDescriptionsJoinTheirPartsAndKeepTheDoubledPercentSigns) {
  EXPECT_EQ(Modes.at(5)->description,
            "In this mode, you get 90 swaps to start. There's no timer but you cannot gain new "
            "swaps. Every move has to be carefully considered.");
  const std::string& championship = Modes.at(2)->description;
  EXPECT_EQ(championship.rfind("In this mode, the blocks are the same for every play/player", 0),
            0u);
  EXPECT_NE(championship.find("win back Coin\nTop 50%% - 1000 Coin\nTop 20%% - 2500 Coin"),
            std::string::npos);
  EXPECT_TRUE(championship.ends_with("\nTop 1%% - 20000 Coin"));
  // Stored as players know it, though the game runs 100 seconds.
  EXPECT_NE(Modes.at(6)->description.find("in 60 seconds"), std::string::npos);
}

}  // namespace
