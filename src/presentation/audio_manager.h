#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "presentation/memory_string.h"
#include "presentation/sound_pack.h"

// The game's single front for sound: volumes and mutes (kept in the player's preferences), named
// effects and music tracks, and the sound packs that restyle them. Everything is class-level so a
// button can ask for a tap sound before any screen exists.
class AudioManager {
 public:
  using SoundPackList = std::vector<std::pair<int, SoundPack>>;

  static MemoryStringMap SoundMap;
  static MemoryStringMap MusicMap;
  static std::map<int, SoundPack> SoundPacks;
  static SoundPackList UnlockedSoundPacks;
  static int activePack;

  // Applies the stored volumes and mutes to the engine, then readies the sound tables with the
  // packs the player owns. The audio front keeps no books of its own: start-up tells it what the
  // store holds, and a pack bought later is added with add_owned_pack().
  static void init(const std::vector<int>& owned_packs = {});

  static void set_sound_volume(float volume);
  static void set_music_volume(float volume);
  static void mute_sound();
  static void unmute_sound();
  static void mute_music();
  static void unmute_music();
  static void set_mute_sound(bool muted);
  static void set_mute_music(bool muted);
  static float get_sound_volume();
  static float get_music_volume();

  static void pause_music();
  static void resume_music();
  // Plays the effect the sound table names for key; unknown keys are ignored.
  static void play_sound(const std::string& key);
  // Plays the track the music table names for key; a key without a track leaves the music alone.
  static void play_music(const std::string& key, bool loop);

  static void populate_sounds();
  static void populate_music();
  static void load_sounds();
  // Lists the packs the player owns (the game's own sounds, pack 0, always), applies the stored
  // one and preloads the effects.
  static void init_sounds(const std::vector<int>& owned_packs = {});
  // A pack of the table joins the owned ones (once).
  static void add_owned_pack(int id);
  static bool owns_pack(int id);
  // -1 means the stored preference; a pack the player does not own falls back to 0.
  static void set_pack(int id);
  static void apply_pack(int id);
  static void pack_demo(int id) { apply_pack(id); }
};
