// Every sound the game can ask for, played on the shipped files through SDL2_mixer (the test
// environment selects SDL's dummy audio driver, so no sound card is needed).
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/sdl_audio.h"
#include "presentation/audio_manager.h"
#include "support/game_files.h"
#include "support/temp_folder.h"

namespace {

// Passes everything to the mixer back end and keeps what the last request answered.
class ObservedAudio : public engine::Audio {
 public:
  explicit ObservedAudio(std::unique_ptr<engine::SdlAudio> mixer) : mixer(std::move(mixer)) {}
  void preloadEffect(const std::string& path) override { mixer->preloadEffect(path); }
  int playEffect(const std::string& path) override {
    ++effects_requested;
    return last_channel = mixer->playEffect(path);
  }
  void setEffectsVolume(float volume) override { mixer->setEffectsVolume(volume); }
  float getEffectsVolume() const override { return mixer->getEffectsVolume(); }
  void playMusic(const std::string& path, bool loop) override { mixer->playMusic(path, loop); }
  void stopMusic() override { mixer->stopMusic(); }
  void pauseMusic() override { mixer->pauseMusic(); }
  void resumeMusic() override { mixer->resumeMusic(); }
  bool isMusicPlaying() const override { return mixer->isMusicPlaying(); }
  void setMusicVolume(float volume) override { mixer->setMusicVolume(volume); }
  float getMusicVolume() const override { return mixer->getMusicVolume(); }

  std::unique_ptr<engine::SdlAudio> mixer;
  int last_channel = -1;
  int effects_requested = 0;
};

TEST(ShippedSounds, EveryKeyPlaysItsFileThroughTheMixer) {
  test_support::TempFolder writable("tumbrix-ui-snd");
  test_support::use_writable_folder(writable);
  // The game's start-up puts the audio folders on the search path.
  test_support::use_shipped_assets({"audio/music/", "audio/sounds/"});

  auto mixer = engine::SdlAudio::open();
  ASSERT_NE(mixer, nullptr) << "SDL2_mixer did not open the dummy audio device";
  auto owned = std::make_unique<ObservedAudio>(std::move(mixer));
  ObservedAudio* audio = owned.get();
  engine::Audio::setInstance(std::move(owned));

  ::testing::internal::CaptureStderr();
  AudioManager::init();  // applies the settings and preloads every effect
  for (const auto& [key, entry] : AudioManager::SoundMap) {
    AudioManager::play_sound(key);
    EXPECT_GE(audio->last_channel, 0) << key << ": " << Mix_GetError();
    Mix_HaltChannel(-1);  // the dummy device plays in real time; free the channels again
  }
  for (const char* key : {"main", "level"}) {
    AudioManager::play_music(key, true);
    EXPECT_TRUE(audio->isMusicPlaying()) << key << ": " << Mix_GetError();
    AudioManager::pause_music();
    AudioManager::resume_music();
    EXPECT_TRUE(audio->isMusicPlaying()) << key;
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(audio->effects_requested, 25);
  EXPECT_EQ(log, "") << "the mixer or the audio front complained";

  engine::Audio::setInstance(nullptr);
}

}  // namespace
