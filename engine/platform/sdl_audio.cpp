/*
 * Plays effects and music through SDL2_mixer and owns the audio device from open() to the
 * destructor. Effects are loaded on first use and cached until the end, while playMusic() loads
 * its track anew each time and frees the one before. Volumes are kept as floats and scaled to the
 * mixer's range when applied.
 */
#include "engine/platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

int mixerVolume(float volume) {
  // Rounded to the nearest step: 0.5 of the mixer's maximum of 128 gives 64.
  return static_cast<int>(std::lround(Audio::clampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // No object exists yet whose destructor would undo the earlier steps, so they are undone here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // At most 16 effects sound at once; with all channels busy, playEffect() returns -1.
  Mix_AllocateChannels(16);
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->setEffectsVolume(1.0f);
  audio->setMusicVolume(1.0f);
  return audio;
}

SdlAudio::~SdlAudio() {
  // Playback stops before the sounds it reads are freed, and they are freed while the mixer is
  // still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
  if (auto it = effects_.find(path); it != effects_.end()) return it->second;
  if (missing_.count(path)) return nullptr;
  std::string full = FileUtils::getInstance().fullPathForFilename(path);
  // The file is opened and closed here: SDL2_mixer forgets to close it when the data is bad.
  SDL_RWops* file = full.empty() ? nullptr : SDL_RWFromFile(full.c_str(), "rb");
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  if (!chunk) {
    log("no sound '%s'%s%s", path.c_str(), full.empty() ? "" : ": ",
        full.empty() ? "" : Mix_GetError());
    // Covers files not found and files that fail to load, so one added later under this path is
    // not picked up by this object.
    missing_[path] = true;
    return nullptr;
  }
  effects_[path] = chunk;
  return chunk;
}

void SdlAudio::preloadEffect(const std::string& path) { effect(path); }

int SdlAudio::playEffect(const std::string& path) {
  Mix_Chunk* chunk = effect(path);
  if (!chunk) return -1;
  // -1 picks the first free channel, and 0 means no repeats.
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(effectsVolume_));
  return channel;
}

void SdlAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  Mix_Volume(-1, mixerVolume(effectsVolume_));
}

float SdlAudio::getEffectsVolume() const { return effectsVolume_; }

void SdlAudio::playMusic(const std::string& path, bool loop) {
  // The old track goes first, so a failed load below leaves silence.
  stopMusic();
  std::string full = FileUtils::getInstance().fullPathForFilename(path);
  music_ = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
  if (!music_) {
    log("no music '%s'%s%s", path.c_str(), full.empty() ? "" : ": ",
        full.empty() ? "" : Mix_GetError());
    return;
  }
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  // -1 repeats without end, 1 plays the track once.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
    log("cannot play '%s': %s", path.c_str(), Mix_GetError());
}

void SdlAudio::stopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  // Cleared so that neither the next stop nor the destructor frees the track twice.
  music_ = nullptr;
}

void SdlAudio::pauseMusic() { Mix_PauseMusic(); }
void SdlAudio::resumeMusic() { Mix_ResumeMusic(); }

// The mixer still counts paused music as playing, hence the second check.
bool SdlAudio::isMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlAudio::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  Mix_VolumeMusic(mixerVolume(musicVolume_));
}

float SdlAudio::getMusicVolume() const { return musicVolume_; }

}  // namespace engine
