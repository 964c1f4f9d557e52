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
  EXPECT_EQ(Audio::getInstance().getMusicVolume(), 1.0f);
}

}  // namespace
