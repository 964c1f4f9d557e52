/*
 * Runs the silent back end behind Audio::getInstance() and the SDL one from SdlAudio::open()
 * through the same volume and music calls. The SDL tests use real files: a generated WAV, a broken
 * one and missing names. The silent instance is shared by the whole process, so its volume and
 * music state carry over from one test to the next.
 */
#include "engine/platform/audio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Audio;

TEST(Audio, SilentBackEndKeepsVolumesAndMusicState) {
  Audio& audio = Audio::getInstance();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.playMusic("audio/music/menu.ogg", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  audio.resumeMusic();  // nothing to resume after a stop
  EXPECT_FALSE(audio.isMusicPlaying());

  EXPECT_GT(audio.playEffect("audio/sounds/swap.ogg"), 0);
  struct Case {
    float in, out;
  };
  // Volumes are held to 0..1, so 7 becomes 1 and -1 becomes 0. NAN needs its own case because it
  // fails ordinary range comparisons; it must end up as 0.
  for (Case c : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{7.0f, 1.0f}, Case{NAN, 0.0f}}) {
    audio.setEffectsVolume(c.in);
    audio.setMusicVolume(c.in);
    EXPECT_EQ(audio.getEffectsVolume(), c.out) << c.in;
    EXPECT_EQ(audio.getMusicVolume(), c.out) << c.in;
  }
}

TEST(Audio, SetInstanceReplacesAndNullRestoresSilence) {
  Audio::getInstance().setMusicVolume(0.5f);
  Audio::setInstance(nullptr);
  // The 0.5 set above is gone, which shows that null brings in a fresh silent back end at full
  // volume.
  EXPECT_EQ(Audio::getInstance().getMusicVolume(), 1.0f);
}

}  // namespace

#include <fstream>

#include "engine/platform/file_utils.h"
#include "engine/platform/sdl_audio.h"
#include "support/temp_folder.h"

namespace {

// A short mono 16-bit WAV of silence, enough for the mixer to load and play.
void writeWav(const std::string& path, int samples) {
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 gives 36, plus 2 bytes
  // per sample. For 22050 samples that is 44136.
  u32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, 22050);
  // Bytes per second: 22050 samples of 2 bytes on one channel.
  u32(o, 44100);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, samples * 2);
  for (int i = 0; i < samples; ++i) u16(o, 0);
}

TEST(SdlAudio, PlaysEffectsAndMusicOnTheDummyDevice) {
  test_support::TempFolder tmp;
  writeWav(tmp / "click.wav", 22050);
  std::ofstream(tmp / "broken.wav") << "not a sound";
  engine::FileUtils::getInstance().setSearchPaths({tmp.dir()});

  auto audio = engine::SdlAudio::open();
  ASSERT_TRUE(audio) << "the dummy audio driver should always open";
  EXPECT_GE(audio->playEffect("click.wav"), 0);
  EXPECT_EQ(audio->playEffect("missing.wav"), -1);
  EXPECT_EQ(audio->playEffect("broken.wav"), -1);

  audio->playMusic("click.wav", true);
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->pauseMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
  audio->resumeMusic();
  EXPECT_TRUE(audio->isMusicPlaying());
  // isMusicPlaying() must turn false even though the new file cannot be loaded.
  audio->playMusic("missing.mp3", false);  // the old track stops, nothing new starts
  EXPECT_FALSE(audio->isMusicPlaying());

  audio->setMusicVolume(2.0f);
  audio->setEffectsVolume(0.5f);
  EXPECT_EQ(audio->getMusicVolume(), 1.0f);
  EXPECT_EQ(audio->getEffectsVolume(), 0.5f);
}

}  // namespace

namespace {

// setenv changes the whole process, so this test stands after the one that needs a working device.
TEST(SdlAudio, NoDeviceMeansNoBackEndAndTheSilentOneStays) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(engine::SdlAudio::open(), nullptr);
  engine::Audio::getInstance().setMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(engine::Audio::getInstance().getMusicVolume(), 0.3f);
}

}  // namespace
