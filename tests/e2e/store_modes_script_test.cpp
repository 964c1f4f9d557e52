// A player with saved-up coins goes from the menu to the store, buys a mode and a theme, and
// plays the mode from the mode selection; the stored coins, unlocks and achievements follow the
// rules after every step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/scrambling.h"
#include "run_program.h"

namespace {

const char* kProgram = TUMBRIX_BINARY_DIR "/app/tumbrix";

class StoreModesScriptTest : public ::testing::Test {
 protected:
  RunResult play(const std::string& script) {
    dir.write("script.txt", script);
    return runProgram({kProgram, "--headless", "--data-dir", dir / "data", "--assets",
                       TUMBRIX_ASSETS_DIR, "--clock-ms", "1700000000000", "--script", "script.txt"},
                      dir.path());
  }
  nlohmann::json read(const std::string& name) {
    return nlohmann::json::parse(readText(dir / name), nullptr, false);
  }
  // The on-screen button showing the text (a card beside the current one is off the window).
  static const nlohmann::json* on_screen_button(const nlohmann::json& dump,
                                                const std::string& text) {
    for (const auto& button : dump["buttons"]) {
      const int x = button["x"];
      if (button["text"] == text && x > 0 && x < 432) return &button;
    }
    return nullptr;
  }
  static bool has_button(const nlohmann::json& dump, const std::string& text) {
    return on_screen_button(dump, text) != nullptr;
  }
  static bool has_label(const nlohmann::json& dump, const std::string& text) {
    for (const auto& label : dump["labels"]) {
      if (label == text) return true;
    }
    return false;
  }
  void seed_store(int coins, const std::vector<int>& modes) {
    nlohmann::json store = {{"Currency", get_encoded_string(std::to_string(coins))}};
    for (int mode : modes) store["MODE_" + std::to_string(mode)] = true;
    dir.write("data/storeData.json", store.dump());
  }
  static int coins_stored(const nlohmann::json& store) {
    std::string text = store["Currency"].get<std::string>();
    return std::stoi(get_decoded_string(text));
  }
  WorkDir dir;
};

TEST_F(StoreModesScriptTest, BuyAModeAndAThemeInTheStoreThenPlayTheModeFromItsCard) {
  // Every normal mode but Strategy owned, 50,000 coins, the tutorial done, Strategy the favourite.
  seed_store(50000, {3, 4, 6, 7, 8});
  dir.write("data/preferences.json", nlohmann::json{{"FavoriteMode", 5}}.dump());
  dir.write("data/keyValueStore.json", nlohmann::json{{"tutorialCompleted", true}}.dump());

  RunResult shopping = play(
      "wait 0.5\npress \"STORE\"\nwait 2\ndump store.json\n"
      "press \"Strategy\"\nwait 0.5\ndump mode_bought.json\n"
      "press \"Vapor\"\nwait 0.5\ndump theme_bought.json\n"
      "back\nwait 1\ndump menu.json\npress \"PLAY\"\nwait 1\ndump modes.json\n");
  ASSERT_EQ(shopping.status, 0) << shopping.output;
  EXPECT_EQ(read("store.json")["screen"], "Store");
  EXPECT_EQ(read("store.json")["coins"], 50000);
  // The last normal mode completes the set: "Full House" pays its 5,000 coins.
  EXPECT_EQ(read("mode_bought.json")["coins"], 50000 - 25000 + 5000);
  EXPECT_EQ(read("theme_bought.json")["coins"], 30000 - 20000);
  EXPECT_EQ(read("menu.json")["screen"], "MainMenu");
  nlohmann::json stored = read("data/storeData.json");
  EXPECT_EQ(stored["MODE_5"], true);
  EXPECT_EQ(stored["THEME_2"], true);
  EXPECT_EQ(coins_stored(stored), 10000);
  nlohmann::json achievements = read("data/achievements.json");
  ASSERT_TRUE(achievements.is_object()) << readText(dir / "data/achievements.json");
  // Stored under its scrambled id.
  EXPECT_EQ(achievements.value(get_encoded_string("Full"), false), true);
  EXPECT_EQ(achievements.size(), 1u);

  // The mode selection opens on the favourite's card, which now offers "Play".
  nlohmann::json modes = read("modes.json");
  EXPECT_EQ(modes["screen"], "ModeSelect");
  const nlohmann::json* play_button = on_screen_button(modes, "Play");
  ASSERT_NE(play_button, nullptr) << modes.dump();
  const int x = (*play_button)["x"];
  const int y = (*play_button)["y"];

  RunResult game = play("wait 0.5\npress \"PLAY\"\nwait 1\ntouch " + std::to_string(x) + " " +
                        std::to_string(y) + "\nwait 1\ndump level.json\n");
  ASSERT_EQ(game.status, 0) << game.output;
  nlohmann::json level = read("level.json");
  EXPECT_EQ(level["screen"], "LevelStrategy");
  EXPECT_EQ(level["level"]["mode"], 5);
  // Playing an owned mode costs nothing.
  EXPECT_EQ(level["coins"], 10000);
}

TEST_F(StoreModesScriptTest, LockedCardsChampionshipFeeAndTheHardcoreToggleInAScript) {
  seed_store(999, {});
  dir.write("data/preferences.json", nlohmann::json{{"FavoriteMode", 3}}.dump());
  dir.write("data/keyValueStore.json", nlohmann::json{{"tutorialCompleted", true}}.dump());

  // Puzzle's card is locked; one swipe back shows Championship, whose fee 999 coins do not pay
  // (the card's title says "Championship" too: the button is pressed on its fee).
  RunResult locked = play(
      "wait 0.5\npress \"PLAY\"\nwait 1\ndump locked.json\n"
      "drag 80 400 350 400\nwait 1\ndump championship.json\n"
      "press \"1,000\"\nwait 2\ndump refused.json\nback\nwait 1\ndump back.json\n");
  ASSERT_EQ(locked.status, 0) << locked.output;
  nlohmann::json card = read("locked.json");
  EXPECT_TRUE(has_button(card, "Buy"));
  EXPECT_TRUE(has_button(card, "Try"));
  EXPECT_TRUE(has_button(card, "Play once"));
  EXPECT_TRUE(has_label(card, "32,000"));
  EXPECT_TRUE(has_label(card, "250"));
  EXPECT_FALSE(has_button(card, "hardcoreButton"));
  EXPECT_TRUE(has_label(read("championship.json"), "1,000"));
  nlohmann::json refused = read("refused.json");
  EXPECT_EQ(refused["coins"], 999);
  EXPECT_EQ(refused["screen"], "Store");
  EXPECT_FALSE(refused.contains("level"));
  EXPECT_EQ(read("back.json")["screen"], "ModeSelect");

  // With a hardcore mode owned the toggle shows; pressed by its picture it switches the cards.
  seed_store(0, {9});
  RunResult hardcore = play(
      "wait 0.5\npress \"PLAY\"\nwait 1\ndump normal.json\npress \"hardcoreButton\"\nwait 1\n"
      "dump hardcore.json\n");
  ASSERT_EQ(hardcore.status, 0) << hardcore.output;
  EXPECT_TRUE(has_button(read("normal.json"), "hardcoreButton"));
  nlohmann::json cards = read("hardcore.json");
  EXPECT_TRUE(has_label(cards, "Puzzle Hardcore"));
  EXPECT_TRUE(has_label(cards, "Combo Hardcore"));
  EXPECT_FALSE(has_label(cards, "Standard"));
  EXPECT_TRUE(has_button(cards, "Play"));
  EXPECT_EQ(read("data/preferences.json")["HardcoreModes"], true);
}

}  // namespace
