// Every sound the game can ask for, played on the shipped files through SDL2_mixer (the test
// environment selects SDL's dummy audio driver, so no sound card is needed).
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/platform/sdl_audio.h"
#include "presentation/audio_manager.h"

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
  std::string pattern = (std::filesystem::temp_directory_path() / "tumbrix-ui-snd-XXXXXX").string();
  std::filesystem::path writable = mkdtemp(pattern.data());
  auto& files = engine::FileUtils::getInstance();
  files.setWritablePath(writable.string() + "/");
  files.setResourceRoot(TUMBRIX_ASSETS_DIR "/");
  // The game's start-up puts the audio folders on the search path.
  files.setSearchPaths({TUMBRIX_ASSETS_DIR "/", "audio/music/", "audio/sounds/"});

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
  std::error_code ignored;
  std::filesystem::remove_all(writable, ignored);
}

}  // namespace
