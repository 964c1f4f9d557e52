/*
 * Checks volumes, muting, sound and music lookup and sound packs of the static AudioManager
 * without making a sound. The fixture installs a silent back end that records effect requests, so
 * a test can follow a key through the table to the file path that reaches the engine. Tests that
 * start from stored settings write the JSON files first and then call init() or init_sounds(),
 * which read them.
 */
#include "presentation/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio.h"
#include "persistence/preference_manager.h"
#include "presentation/presentation_hooks.h"
#include "ui_test_support.h"

namespace {

// Remembers every effect asked for, so a test can tell which file a request would have played.
class RecordingAudio : public engine::SilentAudio {
 public:
  void preloadEffect(const std::string& path) override { preloaded.push_back(path); }
  // Records the path and then lets the silent back end answer, so the caller still gets that back
  // end's return value.
  int playEffect(const std::string& path) override {
    played.push_back(path);
    return SilentAudio::playEffect(path);
  }
  std::vector<std::string> preloaded;
  std::vector<std::string> played;
};

class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    auto owned = std::make_unique<RecordingAudio>();
    // The raw pointer has to be taken before the move, which leaves owned empty. The engine owns
    // the recorder from then on; audio only looks at it.
    audio = owned.get();
    engine::Audio::setInstance(std::move(owned));
  }
  // Runs before the members are destroyed, so the recorder is uninstalled while assets still
  // exists and the next test does not inherit it.
  ~AudioManagerTest() override { engine::Audio::setInstance(nullptr); }

  template <typename T>
  T pref(const char* key) {
    return PreferenceManager::get_instance()->get_preference<T>(key);
  }
  // The back end receives full paths on disk, not the names in the table, so expected values are
  // built from the temporary root.
  std::string sound_file(const std::string& relative) {
    return (assets.root / "assets" / "audio" / "sounds" / relative).string();
  }

  TempAssets assets;
  RecordingAudio* audio = nullptr;
};

// Setting the volume to zero stores both the mute flag and the volume 0. Unmuting then clears the
// flag, but the volume it restores is 0, so the sound stays silent.
TEST_F(AudioManagerTest, SliderToZeroMutesAndUnmuteKeepsSilence) {
  AudioManager::set_sound_volume(0.0f);
  EXPECT_TRUE(pref<bool>("SoundMuted"));
  EXPECT_EQ(pref<float>("SoundVolume"), 0.0f);
  AudioManager::unmute_sound();
  EXPECT_EQ(AudioManager::get_sound_volume(), 0.0f);
  EXPECT_FALSE(pref<bool>("SoundMuted"));
}

// The getters return the volume in effect, which is 0 while muted, whereas the preference keeps
// 0.4. Unmuting depends on that difference to find the old value again.
TEST_F(AudioManagerTest, MuteThenUnmuteRestoresStoredVolume) {
  AudioManager::set_music_volume(0.4f);
  AudioManager::set_sound_volume(0.7f);
  AudioManager::set_mute_music(true);
  AudioManager::set_mute_sound(true);
  EXPECT_EQ(AudioManager::get_music_volume(), 0.0f);
  EXPECT_EQ(AudioManager::get_sound_volume(), 0.0f);
  EXPECT_FLOAT_EQ(pref<float>("MusicVolume"), 0.4f);  // muting keeps the last volume
  AudioManager::set_mute_music(false);
  AudioManager::set_mute_sound(false);
  EXPECT_FLOAT_EQ(AudioManager::get_music_volume(), 0.4f);
  EXPECT_FLOAT_EQ(AudioManager::get_sound_volume(), 0.7f);
  EXPECT_FALSE(pref<bool>("MusicMuted"));
}

TEST_F(AudioManagerTest, InitAppliesStoredSettings) {
  assets.write_writable("preferences.json", R"({"MusicMuted": true, "MusicVolume": 0.8,
    "SoundMuted": false, "SoundVolume": 0.3})");
  AudioManager::init();
  EXPECT_EQ(AudioManager::get_music_volume(), 0.0f);
  EXPECT_FLOAT_EQ(AudioManager::get_sound_volume(), 0.3f);
  AudioManager::unmute_music();
  EXPECT_FLOAT_EQ(AudioManager::get_music_volume(), 0.8f);
}

// 7.5 is cut to 1 and -2 is raised to 0. The file holds no mute flag, so MusicMuted becomes true
// only because the clamped volume is zero, as with the slider.
TEST_F(AudioManagerTest, OutOfRangeStoredVolumeIsClamped) {
  assets.write_writable("preferences.json", R"({"SoundVolume": 7.5, "MusicVolume": -2})");
  AudioManager::init();
  EXPECT_EQ(AudioManager::get_sound_volume(), 1.0f);
  EXPECT_EQ(AudioManager::get_music_volume(), 0.0f);
  EXPECT_TRUE(pref<bool>("MusicMuted"));
}

// Keys need not resemble their files: "menuTap" plays menu_select_sound.wav.
TEST_F(AudioManagerTest, PlaysTheTableFileOfAKey) {
  assets.write("audio/sounds/swap_sound.wav");
  assets.write("audio/sounds/menu_select_sound.wav");
  AudioManager::play_sound("swap");
  AudioManager::play_sound("menuTap");
  EXPECT_EQ(audio->played, (std::vector<std::string>{sound_file("swap_sound.wav"),
                                                     sound_file("menu_select_sound.wav")}));
}

TEST_F(AudioManagerTest, MutedOrUnknownRequestsPlayNothing) {
  assets.write("audio/sounds/swap_sound.wav");
  AudioManager::mute_sound();
  AudioManager::play_sound("swap");
  // Sound must be on again here, or muting alone would explain why the next two requests play
  // nothing.
  AudioManager::unmute_sound();
  AudioManager::play_sound("noSuchSound");
  AudioManager::play_sound("bonus");  // in the table, but its file is missing
  EXPECT_TRUE(audio->played.empty());
}

TEST_F(AudioManagerTest, UnknownKeyIsLoggedOnce) {
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) AudioManager::play_music("game_over", false);
  std::string log = ::testing::internal::GetCapturedStderr();
  // This check has to come with the next one: if the key were not logged at all, find and rfind
  // would both return npos and compare equal. Together they prove exactly one occurrence in three
  // requests.
  EXPECT_NE(log.find("game_over"), std::string::npos);
  EXPECT_EQ(log.find("game_over"), log.rfind("game_over"));
}

TEST_F(AudioManagerTest, MusicPlaysPausesAndResumes) {
  assets.write("audio/music/level_music.mp3");
  AudioManager::play_music("level", true);
  EXPECT_EQ(audio->getMusicPath(),
            (assets.root / "assets" / "audio" / "music" / "level_music.mp3").string());
  EXPECT_TRUE(audio->isMusicLooping());
  AudioManager::pause_music();
  EXPECT_TRUE(audio->isMusicPaused());
  AudioManager::resume_music();
  EXPECT_FALSE(audio->isMusicPaused());
  // The game-over screen asks for a track that does not exist; the level's track plays on.
  AudioManager::play_music("game_over", false);
  // The failed request asked for no looping, so a track that still loops shows the request never
  // replaced the level's music.
  EXPECT_TRUE(audio->isMusicLooping());
  EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(AudioManagerTest, InitPreloadsEveryEffect) {
  for (const auto& [key, entry] : AudioManager::SoundMap)
    assets.write("audio/sounds/" + entry.base_name);
  AudioManager::init();
  // The fixed count makes a sound added to or removed from the table show up here, which comparing
  // the two sizes alone would not do.
  EXPECT_EQ(AudioManager::SoundMap.size(), 25u);
  EXPECT_EQ(audio->preloaded.size(), AudioManager::SoundMap.size());
  EXPECT_EQ(AudioManager::SoundMap.at("achievementUnlock").current_path,
            "achievement_unlocked_sound.wav");
  EXPECT_EQ(AudioManager::MusicMap.at("main").current_path, "main_music.mp3");
}

struct PackCase {
  int stored_pack;
  int expected_pack;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the case in
// failure messages instead of printing raw bytes.
void PrintTo(const PackCase& c, std::ostream* out) {
  *out << "stored " << c.stored_pack << " -> " << c.expected_pack;
}

class SoundPackTest : public AudioManagerTest, public ::testing::WithParamInterface<PackCase> {};

// Pack 2 is owned, while the false entry for pack 3 counts as not owned. The unlocked list is
// therefore 0 and 2 in every case, whichever pack was stored.
TEST_P(SoundPackTest, StoredPackAppliesOnlyWhenOwned) {
  assets.write_writable("storeData.json", R"({"SOUNDPACK_2": true, "SOUNDPACK_3": false})");
  assets.write_writable("preferences.json",
                        "{\"SoundPack\": " + std::to_string(GetParam().stored_pack) + "}");
  AudioManager::init_sounds(owned_sound_packs());
  const int expected = GetParam().expected_pack;
  EXPECT_EQ(AudioManager::activePack, expected);
  const std::string folder = AudioManager::SoundPacks.at(expected).folder;
  EXPECT_EQ(AudioManager::SoundMap.at("swap").current_path, folder + "swap_sound.wav");
  EXPECT_EQ(AudioManager::MusicMap.at("level").current_path, folder + "level_music.mp3");
  ASSERT_EQ(AudioManager::UnlockedSoundPacks.size(), 2u);
  EXPECT_EQ(AudioManager::UnlockedSoundPacks[0].first, 0);
  EXPECT_EQ(AudioManager::UnlockedSoundPacks[1].first, 2);
}

// Pack 3 is in the table but not owned, and 42 is not owned either; both fall back to pack 0.
INSTANTIATE_TEST_SUITE_P(Packs, SoundPackTest,
                         ::testing::Values(PackCase{2, 2}, PackCase{3, 0}, PackCase{0, 0},
                                           PackCase{42, 0}));

// The audio front is told what the player owns and never asks the store itself.
TEST_F(AudioManagerTest, OwnedPacksAreWhatItIsTold) {
  assets.write_writable("storeData.json", R"({"SOUNDPACK_3": true})");
  assets.write_writable("preferences.json", R"({"SoundPack": 3})");
  // The store file grants pack 3, but the list passed in does not, so the stored choice of 3 falls
  // back to 0. Pack 0 counts as owned without being listed.
  AudioManager::init_sounds({2, 42});
  EXPECT_EQ(AudioManager::activePack, 0);
  EXPECT_TRUE(AudioManager::owns_pack(0));
  EXPECT_TRUE(AudioManager::owns_pack(2));
  EXPECT_FALSE(AudioManager::owns_pack(3));
  EXPECT_FALSE(AudioManager::owns_pack(42));  // not a pack of the table
  AudioManager::add_owned_pack(3);
  // The repeat and the unknown 42 are both ignored, which leaves three entries: 0, 2 and 3.
  AudioManager::add_owned_pack(3);
  AudioManager::add_owned_pack(42);
  ASSERT_EQ(AudioManager::UnlockedSoundPacks.size(), 3u);
  EXPECT_EQ(AudioManager::UnlockedSoundPacks[2].first, 3);
  // Selects the stored pack again; it is still 3, and now it is owned.
  AudioManager::set_pack(-1);
  EXPECT_EQ(AudioManager::activePack, 3);
}

TEST_F(AudioManagerTest, PackDemoAndBackToDefault) {
  // A demo needs no ownership. It changes the paths in the table but not the stored choice, which
  // is how set_pack(-1) can undo it.
  AudioManager::pack_demo(4);
  EXPECT_EQ(AudioManager::SoundMap.at("bonus").current_path, "soundpack4/bonus_sound.wav");
  AudioManager::set_pack(-1);  // the stored pack (0) is owned: back to the game's own sounds
  EXPECT_EQ(AudioManager::activePack, 0);
  EXPECT_EQ(AudioManager::SoundMap.at("bonus").current_path, "bonus_sound.wav");
}

}  // namespace
