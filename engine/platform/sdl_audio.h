#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: effects (WAV) on mixer channels, one music track (MP3) at a time.
class SdlAudio final : public Audio {
 public:
  // Null when no audio device opens (a machine without a sound card); the caller then keeps the
  // silent back end, and the player sees no error.
  static std::unique_ptr<SdlAudio> open();
  ~SdlAudio() override;

  void preloadEffect(const std::string& path) override;
  int playEffect(const std::string& path) override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;
  float getMusicVolume() const override;

 private:
  SdlAudio() = default;
  Mix_Chunk* effect(const std::string& path);

  std::map<std::string, Mix_Chunk*> effects_;
  // Paths that failed once are not retried every time the sound is asked for.
  std::map<std::string, bool> missing_;
  Mix_Music* music_ = nullptr;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
};

}  // namespace engine
