/*
 * Holds the one active sound back end and implements the silent one, which is created on first use
 * when no other is installed. The silent one plays nothing but tracks volumes and music state.
 */
#include "engine/platform/audio.h"

#include <cmath>

namespace engine {

namespace {
std::unique_ptr<Audio>& slot() {
  static std::unique_ptr<Audio> instance;
  return instance;
}
}  // namespace

Audio& Audio::getInstance() {
  auto& instance = slot();
  // This also runs after setInstance(nullptr), which is how null brings back the silent back end.
  if (!instance) instance = std::make_unique<SilentAudio>();
  return *instance;
}

void Audio::setInstance(std::unique_ptr<Audio> audio) { slot() = std::move(audio); }

float Audio::clampVolume(float volume) {
  // NaN fails both comparisons below and would otherwise pass through unchanged.
  if (std::isnan(volume)) return 0.0f;
  return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

void SilentAudio::preloadEffect(const std::string&) {}

int SilentAudio::playEffect(const std::string& path) {
  lastEffect_ = path;
  return nextEffectId_++;
}

void SilentAudio::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }
float SilentAudio::getEffectsVolume() const { return effectsVolume_; }

void SilentAudio::playMusic(const std::string& path, bool loop) {
  musicPath_ = path;
  musicLoop_ = loop;
  musicPlaying_ = true;
  musicPaused_ = false;
}

void SilentAudio::stopMusic() {
  musicPlaying_ = false;
  musicPaused_ = false;
}

void SilentAudio::pauseMusic() {
  // Pausing without music leaves the flag clear, so paused implies playing.
  if (musicPlaying_) musicPaused_ = true;
}

void SilentAudio::resumeMusic() { musicPaused_ = false; }

bool SilentAudio::isMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

void SilentAudio::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
float SilentAudio::getMusicVolume() const { return musicVolume_; }

}  // namespace engine
