/*
 * Plays sounds and music by key from the files of the active sound pack, and keeps volumes and
 * mute flags in the player's preferences. init() applies the stored volumes, then init_sounds()
 * resets the tables, lists the owned packs, selects the stored one and preloads its effects.
 * Selecting a pack rewrites the current path of the table entries, and the play calls resolve that
 * path to a file. Muting changes the engine's volume but not the stored one, which is what
 * unmuting returns to.
 */
#include "presentation/audio_manager.h"

#include <algorithm>
#include <set>

#include "engine/platform/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "persistence/preference_manager.h"

namespace {

constexpr const char* SOUND_FOLDER = "audio/sounds/";
constexpr const char* MUSIC_FOLDER = "audio/music/";

// Builds a fresh table on each call, with paths that belong to no pack; populate_sounds() relies
// on that to undo an earlier pack.
MemoryStringMap sound_table() {
  MemoryStringMap map;
  const std::pair<const char*, const char*> entries[] = {
      {"menuTap", "menu_select_sound.wav"},
      {"currencyBuy", "currency_buy_sound.wav"},
      {"buyRegular", "regular_buy_sound.wav"},
      {"buyRecurring", "recurring_buy_sound.wav"},
      {"insufficientCurrency", "insufficient_currency_sound.wav"},
      {"checkboxCheck", "checkbox_check_sound.wav"},
      {"checkboxUncheck", "checkbox_uncheck_sound.wav"},
      {"giftOpen", "gift_open_sound.wav"},
      {"swap", "swap_sound.wav"},
      {"rowFound", "row_found_sound.wav"},
      {"colFound", "col_found_sound.wav"},
      {"blockDestroy", "block_destroy_sound.wav"},
      {"groupDestroy", "group_destroy_sound.wav"},
      {"rowDestroy", "row_destroy_sound.wav"},
      {"colDestroy", "col_destroy_sound.wav"},
      {"clrDestroy", "clr_destroy_sound.wav"},
      {"clrDestroy_select", "clr_destroy_select_sound.wav"},
      {"clrDestroy_cancel", "clr_destroy_cancel_sound.wav"},
      {"allDestroy", "all_destroy_sound.wav"},
      {"bonus", "bonus_sound.wav"},
      {"addCoins", "add_coins_sound.wav"},
      {"gameOver", "game_over_sound.wav"},
      {"gameWin", "game_win_sound.wav"},
      {"reward", "reward_sound.wav"},
      {"achievementUnlock", "achievement_unlocked_sound.wav"},
  };
  for (const auto& [key, name] : entries) map.add(key, name, true);
  return map;
}

MemoryStringMap music_table() {
  MemoryStringMap map;
  map.add("main", "main_music.mp3", true);
  map.add("level", "level_music.mp3", true);
  return map;
}

std::map<int, SoundPack> pack_table() {
  return {
      {0, {"Default", ""}},
      {1, {"Sound Pack 1", "soundpack1/"}},
      {2, {"Sound Pack 2", "soundpack2/"}},
      {3, {"Sound Pack 3", "soundpack3/"}},
      {4, {"Sound Pack 4", "soundpack4/"}},
  };
}

// Screens ask for sounds on every touch; a missing key or file is worth one line in the log, not
// one per tap.
void warn_once(const std::string& what) {
  // The set is kept for the whole run and holds full messages, so two different missing files get
  // one line each.
  static std::set<std::string> warned;
  if (warned.insert(what).second) engine::log("audio: %s", what.c_str());
}

// Sound files live in the audio folders of the assets; a name is found there whether or not the
// program put those folders on the search path.
std::string resolve(const std::string& path, const char* folder) {
  auto& files = engine::FileUtils::getInstance();
  // The path is tried as given, then below the folder: "soundpack1/swap_sound.wav" becomes
  // "audio/sounds/soundpack1/swap_sound.wav". An empty result means neither was found.
  std::string full = files.fullPathForFilename(path);
  if (full.empty()) full = files.fullPathForFilename(folder + path);
  return full;
}

// A volume read from the player's settings file may be anything; the engine and the file get
// 0..1.
float clamp_volume(float volume) { return engine::Audio::clampVolume(volume); }

PreferenceManager& prefs() { return *PreferenceManager::get_instance(); }
engine::Audio& audio() { return engine::Audio::getInstance(); }

}  // namespace

MemoryStringMap AudioManager::SoundMap = sound_table();
MemoryStringMap AudioManager::MusicMap = music_table();
std::map<int, SoundPack> AudioManager::SoundPacks = pack_table();
AudioManager::SoundPackList AudioManager::UnlockedSoundPacks;
int AudioManager::activePack = 0;

void AudioManager::init(const std::vector<int>& owned_packs) {
  // A muted start goes through mute_sound() so that the stored volume survives. A stored volume of
  // 0 without the flag goes through set_sound_volume(), which then sets the flag.
  if (prefs().get_preference<bool>("SoundMuted")) {
    mute_sound();
  } else {
    set_sound_volume(prefs().get_preference<float>("SoundVolume"));
  }
  if (prefs().get_preference<bool>("MusicMuted")) {
    mute_music();
  } else {
    set_music_volume(prefs().get_preference<float>("MusicVolume"));
  }
  init_sounds(owned_packs);
}

void AudioManager::set_sound_volume(float volume) {
  // Clamped before use, so the engine and the preferences get the same value: 1.4 is applied and
  // stored as 1.
  volume = clamp_volume(volume);
  audio().setEffectsVolume(volume);
  prefs().set_preference<float>("SoundVolume", volume);
  // The flag follows the volume: 0 counts as muted, and anything above lifts an earlier mute.
  // Unlike mute_sound(), this overwrites the remembered volume.
  prefs().set_preference<bool>("SoundMuted", volume == 0.0f);
}

void AudioManager::set_music_volume(float volume) {
  volume = clamp_volume(volume);
  audio().setMusicVolume(volume);
  prefs().set_preference<float>("MusicVolume", volume);
  prefs().set_preference<bool>("MusicMuted", volume == 0.0f);
}

void AudioManager::mute_sound() {
  // Only the engine is set to 0. With 0.7 stored, unmute_sound() brings 0.7 back.
  audio().setEffectsVolume(0.0f);
  prefs().set_preference<bool>("SoundMuted", true);
}

void AudioManager::unmute_sound() {
  audio().setEffectsVolume(clamp_volume(prefs().get_preference<float>("SoundVolume")));
  prefs().set_preference<bool>("SoundMuted", false);
}

void AudioManager::mute_music() {
  // Playback is not paused, only silenced; pause_music() is the call that stops it for a while.
  audio().setMusicVolume(0.0f);
  prefs().set_preference<bool>("MusicMuted", true);
}

void AudioManager::unmute_music() {
  audio().setMusicVolume(clamp_volume(prefs().get_preference<float>("MusicVolume")));
  prefs().set_preference<bool>("MusicMuted", false);
}

void AudioManager::set_mute_sound(bool muted) { muted ? mute_sound() : unmute_sound(); }
void AudioManager::set_mute_music(bool muted) { muted ? mute_music() : unmute_music(); }

// Asks the engine and not the preferences, so during a mute this does not return the remembered
// volume.
float AudioManager::get_sound_volume() { return audio().getEffectsVolume(); }
float AudioManager::get_music_volume() { return audio().getMusicVolume(); }

void AudioManager::pause_music() { audio().pauseMusic(); }
void AudioManager::resume_music() { audio().resumeMusic(); }

void AudioManager::play_sound(const std::string& key) {
  // The key is checked before the volume, so an unknown key is logged even in a muted game.
  auto entry = SoundMap.find(key);
  if (entry == SoundMap.end()) return warn_once("no sound for \"" + key + "\"");
  // Muted effects are not started at all, so a muted game does no mixing work.
  if (audio().getEffectsVolume() <= 0.0f) return;
  std::string path = resolve(entry->second.current_path, SOUND_FOLDER);
  if (path.empty()) return warn_once("missing sound file " + entry->second.current_path);
  audio().playEffect(path);
}

void AudioManager::play_music(const std::string& key, bool loop) {
  auto entry = MusicMap.find(key);
  if (entry == MusicMap.end()) return warn_once("no music for \"" + key + "\"");
  std::string path = resolve(entry->second.current_path, MUSIC_FOLDER);
  if (path.empty()) return warn_once("missing music file " + entry->second.current_path);
  // Muted music still plays at volume 0, so unmuting brings it back where it would be.
  audio().playMusic(path, loop);
}

void AudioManager::populate_sounds() {
  // Assigning over existing keys puts every path back to the game's own file. The active pack
  // number must then go back to 0 as well, as init_sounds() does.
  for (auto& [key, entry] : sound_table()) SoundMap.insert_or_assign(key, entry);
}

void AudioManager::populate_music() {
  for (auto& [key, entry] : music_table()) MusicMap.insert_or_assign(key, entry);
}

// Only effects are preloaded. A missing file is logged and the rest still load.
void AudioManager::load_sounds() {
  for (const auto& [key, entry] : SoundMap) {
    std::string path = resolve(entry.current_path, SOUND_FOLDER);
    if (path.empty()) {
      warn_once("missing sound file " + entry.current_path);
    } else {
      audio().preloadEffect(path);
    }
  }
}

void AudioManager::init_sounds(const std::vector<int>& owned_packs) {
  populate_sounds();
  populate_music();
  // Left at 2 with pack 2 stored, set_pack() would see no change, skip apply_pack() and leave the
  // reset paths in place.
  activePack = 0;  // fresh tables point at the game's own sounds
  UnlockedSoundPacks.clear();
  for (const auto& [id, pack] : SoundPacks) {
    // Pack 0 is owned by everyone. Owned ids with no entry in the table drop out: {2, 9} gives
    // packs 0 and 2.
    const bool owned =
        id == 0 || std::find(owned_packs.begin(), owned_packs.end(), id) != owned_packs.end();
    if (owned) UnlockedSoundPacks.emplace_back(id, pack);
  }
  // Must follow the filling of the list, which decides ownership, and come before load_sounds(),
  // so that the chosen pack's files are the ones preloaded.
  set_pack(-1);
  load_sounds();
}

bool AudioManager::owns_pack(int id) {
  // Answered without the list, so pack 0 can be chosen even before init_sounds() has run.
  if (id == 0) return true;
  for (const auto& [known, pack] : UnlockedSoundPacks) {
    if (known == id) return true;
  }
  return false;
}

void AudioManager::add_owned_pack(int id) {
  // A pack already listed, or an id the table does not know, changes nothing.
  for (const auto& [known, pack] : UnlockedSoundPacks) {
    if (known == id) return;
  }
  auto pack = SoundPacks.find(id);
  if (pack != SoundPacks.end()) UnlockedSoundPacks.emplace_back(id, pack->second);
}

void AudioManager::set_pack(int id) {
  if (id == -1) id = prefs().get_preference<int>("SoundPack");
  // A stored pack the player does not own falls back to 0, but the preference itself is not
  // rewritten.
  if (!owns_pack(id)) id = 0;
  if (id != activePack) apply_pack(id);
}

// Does not ask who owns the pack; set_pack() does that. Music already playing goes on, and the new
// path counts from the next play_music().
void AudioManager::apply_pack(int id) {
  auto pack = SoundPacks.find(id);
  // An id outside the table has no folder; the game's own sounds are the only safe choice.
  const std::string folder = pack == SoundPacks.end() ? std::string() : pack->second.folder;
  activePack = pack == SoundPacks.end() ? 0 : id;
  // Built from the base name, so folders never pile up: going from pack 1 to pack 2 gives
  // "soundpack2/swap_sound.wav".
  for (auto& [key, entry] : SoundMap) entry.current_path = folder + entry.base_name;
  for (auto& [key, entry] : MusicMap) entry.current_path = folder + entry.base_name;
}
