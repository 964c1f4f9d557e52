#pragma once

#include <memory>
#include <string>

namespace engine {

// What the game asks of a sound engine: short effects at one volume, one music track at another.
// The default back end is silent but remembers every setting, so the game and its tests behave the
// same on a machine without a sound card.
class Audio {
 public:
  virtual ~Audio() = default;

  static Audio& getInstance();
  // Replaces the back end (the desktop program installs SDL2_mixer); null restores the silent one.
  static void setInstance(std::unique_ptr<Audio> audio);

  virtual void preloadEffect(const std::string& path) = 0;
  // Plays at the effects volume; returns an id for the playing effect, or -1 when it cannot play.
  virtual int playEffect(const std::string& path) = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float getEffectsVolume() const = 0;

  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual float getMusicVolume() const = 0;

  // Volumes are fractions; anything outside 0..1 (or not a number) is brought back into range.
  static float clampVolume(float volume);
};

// No device: keeps volumes and the music state so the game's settings still round-trip.
class SilentAudio : public Audio {
 public:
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

  const std::string& getMusicPath() const { return musicPath_; }
  bool isMusicLooping() const { return musicLoop_; }
  bool isMusicPaused() const { return musicPaused_; }
  const std::string& getLastEffect() const { return lastEffect_; }

 private:
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  std::string musicPath_;
  std::string lastEffect_;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  int nextEffectId_ = 1;
};

}  // namespace engine
