/*
 * Covers the player's coins and purchases: how they change, what is announced, and what
 * storeData.json holds afterwards. Tests change the store through its singleton, then check the
 * hooks' recordings, the file, or the state after restart(). Purchased modes also reach the
 * achievements, through the `mode_unlocked` listener that ProgressTest connects, and the rewards
 * flow back into the same balance.
 */
#include "progress/store_manager.h"

#include <gtest/gtest.h>

#include "persistence/scrambling.h"
#include "progress/user_manager.h"
#include "progress_test.h"

namespace {

class StoreManagerTest : public ProgressTest {
 protected:
  // Looked up on each call, since restart() destroys the old instance.
  StoreManager& store() { return *StoreManager::get_instance(); }
  json stored() { return json::parse(read("storeData.json")); }
};

TEST_F(StoreManagerTest, FreshStoreIsNullOnDiskAndHoldsNothing) {
  EXPECT_EQ(store().get_currency(), 0);
  EXPECT_EQ(read("storeData.json"), "null");
  EXPECT_FALSE(store().same_type_blocker_unlocked());
  // Modes 0 to 2, theme 0 and sound pack 0 are available without any entry in the file.
  for (int mode : {0, 1, 2}) EXPECT_TRUE(store().check_mode(mode));
  EXPECT_FALSE(store().check_mode(3));
  EXPECT_TRUE(store().check_theme(0));
  EXPECT_FALSE(store().check_theme(1));
  EXPECT_TRUE(store().check_sound_pack(0));
  EXPECT_FALSE(store().check_sound_pack(1));
}

TEST_F(StoreManagerTest, AddingCoinsStoresTheBalanceScrambled) {
  int animated = 0;
  ProgressHooks::currency_added = [&animated](int n) { animated += n; };
  store().add_currency(1000);
  EXPECT_EQ(store().get_currency(), 1000);
  // The balance is kept as the scrambled form of its decimal text, not as a JSON number.
  EXPECT_EQ(stored()["Currency"], get_encoded_string("1000"));
  EXPECT_EQ(UserManager::get_currency_earned(), 1000);
  EXPECT_EQ(animated, 1000);
  EXPECT_EQ(sounds, std::vector<std::string>{"addCoins"});
  restart();
  EXPECT_EQ(store().get_currency(), 1000);
}

TEST_F(StoreManagerTest, FailedPaymentChangesNothingAndLeadsToTheStore) {
  int store_opened = 0;
  bool store_showing = false;
  ProgressHooks::open_store_popup = [&store_opened] { ++store_opened; };
  // The hook reads the local flag by reference, so setting the flag later changes its answer.
  ProgressHooks::store_is_showing = [&store_showing] { return store_showing; };
  store().add_currency(700);
  // The whole file is compared afterwards, so a failed payment may not alter any other entry
  // either.
  const std::string file_before = read("storeData.json");

  EXPECT_FALSE(store().remove_currency(750));
  EXPECT_EQ(store_opened, 1);
  store_showing = true;
  EXPECT_FALSE(store().remove_currency(750));
  // With the store already on screen, a refused payment does not open it again.
  EXPECT_EQ(store_opened, 1);
  EXPECT_EQ(store().get_currency(), 700);
  EXPECT_EQ(UserManager::get_currency_spent(), 0);
  EXPECT_EQ(read("storeData.json"), file_before);

  // Paying the exact balance is allowed: 700 - 700 leaves 0.
  EXPECT_TRUE(store().remove_currency(700));
  EXPECT_EQ(store().get_currency(), 0);
  EXPECT_EQ(UserManager::get_currency_spent(), 700);
}

TEST_F(StoreManagerTest, BalanceSaturatesInsteadOfOverflowing) {
  store().add_currency(std::numeric_limits<int>::max() - 5);
  store().add_currency(100);
  // The sum would pass the int limit by 95, so the balance stops at 2147483647 and the excess is
  // lost.
  EXPECT_EQ(store().get_currency(), std::numeric_limits<int>::max());
  EXPECT_TRUE(store().remove_currency(1));
  EXPECT_EQ(store().get_currency(), std::numeric_limits<int>::max() - 1);
}

TEST_F(StoreManagerTest, DamagedBalancesReadAsZero) {
  // The currency is a json value so that a row can hold text, a number or a boolean.
  struct Case {
    const char* name;
    json currency;
    int expected;
  };
  // 2147483647 is accepted, but one more reads as 0 and is not clamped. In the last row the
  // leading spaces are skipped and reading stops at the "a", which gives 42. A negative balance is
  // kept as it is.
  const Case cases[] = {
      {"plain digits", "1000", 0},
      {"number, not text", 1000, 0},
      {"boolean", true, 0},
      {"out of range", get_encoded_string("2147483648"), 0},
      {"far out of range", get_encoded_string("99999999999999999999999"), 0},
      {"no digits", get_encoded_string("-"), 0},
      {"largest", get_encoded_string("2147483647"), 2147483647},
      {"negative", get_encoded_string("-20"), -20},
      {"digits then rubbish", get_encoded_string("  42abc"), 42},
  };
  for (const Case& c : cases) {
    write("storeData.json", json{{"Currency", c.currency}}.dump());
    restart();
    EXPECT_EQ(store().get_currency(), c.expected) << c.name;
  }
  // The next change stores a fresh value.
  store().add_currency(5);
  // Builds on the last row of the table: 42 + 5 = 47. Reordering the rows changes this number.
  EXPECT_EQ(stored()["Currency"], get_encoded_string("47"));
}

TEST_F(StoreManagerTest, BrokenFilesStartEmpty) {
  const std::string valid = json{
      {"Currency", get_encoded_string("500")},
      {"MODE_3", true},
      {"THEME_2", true},
      {"SameTypeBlocker", true}}.dump();
  std::vector<std::string> inputs;
  // The currency comes first, because the JSON library sorts keys. A longer prefix therefore
  // contains the complete 500, and the balance must still be 0: a file that does not parse is
  // dropped as a whole.
  for (std::size_t n = 0; n < valid.size(); ++n) inputs.push_back(valid.substr(0, n));
  // A purchase counts only when its value is the boolean true; 1, "yes" and null do not unlock
  // anything.
  for (const char* wrong :
       {"[]", "7", "\"x\"", "{\"MODE_3\": 1, \"THEME_2\": \"yes\", \"SameTypeBlocker\": null}",
        "{\"Currency\": {\"a\": 1}}"}) {
    inputs.push_back(wrong);
  }
  inputs.push_back(std::string(100, '{'));
  for (const std::string& input : inputs) {
    write("storeData.json", input);
    restart();
    EXPECT_EQ(store().get_currency(), 0) << input;
    EXPECT_FALSE(store().check_mode(3)) << input;
    EXPECT_FALSE(store().check_theme(2)) << input;
    EXPECT_FALSE(store().same_type_blocker_unlocked()) << input;
    // A store that started from a broken file must still be usable, not just empty.
    store().add_currency(10);
    EXPECT_EQ(store().get_currency(), 10) << input;
  }
  write("storeData.json", valid);
  restart();
  EXPECT_EQ(store().get_currency(), 500);
  EXPECT_TRUE(store().check_mode(3));
}

TEST_F(StoreManagerTest, ModeSetsUnlockTheirAchievements) {
  AchievementManager* achievements = AchievementManager::get_instance();
  // Stops one short of the set: "Full" needs all of 3 to 8. No mode is running here, so the
  // achievements are not held back.
  for (int mode = 3; mode <= 7; ++mode) store().unlock_mode(mode);
  EXPECT_FALSE(achievements->check_achievement("Full"));
  store().unlock_mode(8);
  EXPECT_TRUE(achievements->check_achievement("Full"));
  EXPECT_EQ(stored()["MODE_8"], true);

  // Mode 9 alone earns "Hardcoreish"; "Hardcore" follows once 10 is unlocked as well.
  store().unlock_mode(9);
  EXPECT_TRUE(achievements->check_achievement("Hardcoreish"));
  EXPECT_FALSE(achievements->check_achievement("Hardcore"));
  store().unlock_mode(10);
  EXPECT_TRUE(achievements->check_achievement("Hardcore"));
  // Full House 5000 + Hardcore...ish 2500 + Hardcore 8000
  EXPECT_EQ(store().get_currency(), 15500);
}

// The store only announces; whoever listens decides what an unlocked mode means.
TEST_F(StoreManagerTest, AnnouncesEachNewlyUnlockedModeOnce) {
  std::vector<int> announced;
  // Replaces the listener that the fixture connected, so from here on the achievements hear
  // nothing.
  StoreManager::mode_unlocked = [&announced](int mode) { announced.push_back(mode); };
  store().unlock_mode(4);
  store().unlock_mode(4);
  store().unlock_mode(1);  // free from the start
  store().unlock_mode(9);
  // The second unlock of 4 and the free mode 1 change nothing and are therefore not announced.
  EXPECT_EQ(announced, (std::vector<int>{4, 9}));
  // Having no listener is allowed: the unlocks below must still work.
  StoreManager::mode_unlocked = nullptr;
  for (int mode = 3; mode <= 10; ++mode) store().unlock_mode(mode);
  EXPECT_TRUE(store().check_mode(10));
  // All modes are owned by now, yet the achievement is missing, because it depends on the
  // announcement and not on the store's contents.
  EXPECT_FALSE(AchievementManager::get_instance()->check_achievement("Full"));
}

TEST_F(StoreManagerTest, ResetsKeepTheFreeModes) {
  for (int mode = 3; mode <= 10; ++mode) store().unlock_mode(mode);
  // Clears only 3 to 8; modes 9 and 10 have a reset of their own.
  store().reset_modes();
  EXPECT_TRUE(store().check_mode(1));
  EXPECT_TRUE(store().check_mode(2));
  for (int mode = 3; mode <= 8; ++mode) EXPECT_FALSE(store().check_mode(mode)) << mode;
  EXPECT_TRUE(store().check_mode(9));
  store().reset_hardcore_modes();
  EXPECT_FALSE(store().check_mode(9));
  EXPECT_FALSE(store().check_mode(10));
}

TEST_F(StoreManagerTest, ThemesPacksAndBlockerPersistAndNotifyOnce) {
  std::vector<int> themes;
  std::vector<int> packs;
  ProgressHooks::theme_unlocked = [&themes](int id) { themes.push_back(id); };
  ProgressHooks::sound_pack_unlocked = [&packs](int id) { packs.push_back(id); };
  store().unlock_theme(2);
  store().unlock_theme(2);
  // Theme 0 is free from the start, so it causes no notification.
  store().unlock_theme(0);
  store().unlock_sound_pack(1);
  store().unlock_same_type_blocker();
  EXPECT_EQ(themes, std::vector<int>{2});
  EXPECT_EQ(packs, std::vector<int>{1});
  restart();
  EXPECT_TRUE(store().check_theme(2));
  EXPECT_TRUE(store().check_sound_pack(1));
  EXPECT_TRUE(store().same_type_blocker_unlocked());
  // These names are the keys in the saved file. Changing one would make existing purchases
  // unreadable.
  EXPECT_EQ(StoreManager::mode_key(3), "MODE_3");
  EXPECT_EQ(StoreManager::theme_key(12), "THEME_12");
  EXPECT_EQ(StoreManager::sound_pack_key(0), "SOUNDPACK_0");
}

}  // namespace
