/*
 * Checks that store events reach the audio and theme managers through the installed hooks. The
 * fixture stores Flat as owned, installs the hooks and removes them afterwards; the tests then act
 * on the store or call a hook, and look for the result in the managers or the silent back end.
 */
#include "presentation/presentation_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/audio.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "ui_test_support.h"

namespace {

class PresentationHooksTest : public ::testing::Test {
 protected:
  PresentationHooksTest() {
    assets.write_writable("storeData.json", R"({"THEME_4": true})");
    install_presentation_hooks();
  }
  // The hooks are static and would otherwise stay installed for tests that run later in the same
  // process.
  ~PresentationHooksTest() override { ProgressHooks::reset(); }

  TempAssets assets;
};

TEST_F(PresentationHooksTest, CoinsPlayTheirSound) {
  assets.write("audio/sounds/add_coins_sound.wav");
  auto audio = std::make_unique<engine::SilentAudio>();
  engine::SilentAudio* silent = audio.get();
  engine::Audio::setInstance(std::move(audio));
  // The test never asks for a sound itself, so the effect found below can only come from the hook.
  StoreManager::get_instance()->add_currency(10);
  EXPECT_NE(silent->getLastEffect().find("add_coins_sound.wav"), std::string::npos);
  engine::Audio::setInstance(nullptr);
}

TEST_F(PresentationHooksTest, UnlocksReachTheSelectorLists) {
  StoreManager* store = StoreManager::get_instance();
  store->unlock_theme(1);
  store->unlock_sound_pack(3);
  std::vector<int> themes;
  for (const auto& [id, theme] : AssetManager::get_instance()->available_themes()) {
    themes.push_back(id);
  }
  // Flat and Default were owned from the start; the newly unlocked Echo is appended after them.
  EXPECT_EQ(themes, (std::vector<int>{4, 0, 1}));
  ASSERT_FALSE(AudioManager::UnlockedSoundPacks.empty());
  EXPECT_EQ(AudioManager::UnlockedSoundPacks.back().first, 3);
  EXPECT_EQ(AudioManager::UnlockedSoundPacks.back().second.folder, "soundpack3/");
}

TEST_F(PresentationHooksTest, LevelUpBonusSeesLockedThemesAfterOwnedOnes) {
  // Owned themes first, in the selector's order, so the bonus skips them; then the locked ones.
  std::vector<std::pair<int, std::string>> expected = {
      {4, "Flat"}, {0, "Default"}, {5, "Material"}, {2, "Vapor"}, {1, "Echo"}};
  // The locked themes follow in falling id order: 5, 2, 1.
  EXPECT_EQ(ProgressHooks::available_themes(), expected);
}

}  // namespace
