#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "presentation/memory_string.h"

namespace engine {
class SpriteFrame;
}
class Theme;

// The one place where pictures are named. Screens ask for a sprite key ("backButton") or a block
// type and get the file of the active theme, so a theme folder can restyle the game without code.
// Also owns the five themes, knows which one is active and answers the font questions every label
// asks.
class AssetManager {
 public:
  using ThemeList = std::vector<std::pair<int, Theme*>>;

  static constexpr int DEFAULT_THEME = 0;

  // Built on first use: fills the tables, reads every theme, then applies the theme the player
  // chose. Pictures load when a screen first shows them.
  static AssetManager* get_instance();
  // Drops the manager so the next get_instance() reads every theme again, as a restart would
  // (start-up measurements and tests).
  static void destroy_instance();

  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;
  ~AssetManager();

  // Path of the picture for a sprite key in the active theme.
  std::string sprite(const std::string& key);
  // Frame of the active theme's atlas for a sprite key (base name without ".png"); null if absent.
  std::shared_ptr<engine::SpriteFrame> sprite_frame(const std::string& key);
  // Frame of the active theme's atlas for a block type (the base name with its extension).
  std::shared_ptr<engine::SpriteFrame> sprite_frame_block(int type);
  // Path of the picture for a block type; an unknown type gets an empty entry and the empty path.
  std::string block_sprite(int type);

  // Every picture entry, for checks that walk the whole table.
  const MemoryStringMap& sprite_entries() const { return sprite_map; }
  const std::unordered_map<int, MemoryString>& block_entries() const { return block_sprite_map; }

  int active_theme() const { return active_theme_id; }
  Theme* get_active_theme();
  Theme* get_theme(int id);

  const std::string& font();
  const std::string& button_font();
  const std::string& congrats_font();

  // Selects a theme for play: -1 means the stored preference; a locked theme falls back to 0.
  void set_theme(int id);
  // Makes a theme active without asking the store (theme demos use this).
  void apply_theme(int id);
  void theme_demo(int id) { apply_theme(id); }

  // The picture that stands for a theme in selectors: its first block, else the fallback picture.
  std::string get_theme_representative(int id);

  // Themes the player may pick, in the order the selector walks them.
  const ThemeList& available_themes() const { return available; }
  // Called by the store when a theme is bought, so the selector offers it at once.
  void add_available_theme(int id);

  // Every theme the game ships, in the order they are created; id 3 was never used.
  struct ThemeInfo {
    int id;
    const char* name;
    const char* folder;
  };
  static const std::vector<ThemeInfo>& theme_table();

 private:
  AssetManager();

  void populate_sprite_map();
  void populate_block_map();
  // Whether a picture nothing shows stays loaded: yes unless it lies in a theme's folder and is
  // not one of the active theme's pictures.
  bool keeps_unused(const std::string& path) const;
  // The same for a font's glyph atlases: yes unless it is another theme's font.
  bool keeps_unused_font(const std::string& font) const;
  void init_themes();
  void set_themed_path(MemoryString& entry, const Theme& theme);
  void load_pending_atlas();

  MemoryStringMap sprite_map;
  int active_theme_id = DEFAULT_THEME;
  std::map<int, std::unique_ptr<Theme>> themes;
  ThemeList available;
  std::unordered_map<int, MemoryString> block_sprite_map;
  // The active theme's atlas until its frames are first asked for; empty once loaded.
  std::string pending_atlas;
  // Full paths of the active theme's pictures (with the default pictures it falls back on).
  std::unordered_set<std::string> active_files;
  // The active theme's three fonts, as labels name them.
  std::unordered_set<std::string> active_fonts;
};

// Shortcuts used all over the game's code.
std::string SM(const std::string& key);
std::string BLOCK_SPRITE(int type);
Theme* ACTIVE_THEME();
// Text sizes follow the window height and the active theme's modifiers.
int font_size();
int button_font_size();
