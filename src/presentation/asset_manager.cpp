/*
 * Turns sprite keys and block types into the file paths and atlas frames of the active theme. The
 * constructor fills both tables with base names, creates the themes and applies the stored choice;
 * apply_theme() then rewrites the current path of the themable entries, so a later lookup only
 * reads the table. The same pass collects the full paths and fonts the theme uses, and the texture
 * and font caches consult those sets through callbacks before freeing anything unused. The
 * functions at the end are shortcuts through the single instance.
 */
#include "presentation/asset_manager.h"

#include "engine/director/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/font_atlas.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "persistence/preference_manager.h"
#include "progress/store_manager.h"
#include "presentation/theme.h"

namespace {

constexpr const char* DEFAULT_FOLDER = "default_theme/";
constexpr const char* ATLAS_FILE = "shapes.plist";

bool file_exists(const std::string& path) {
  return !engine::FileUtils::getInstance().fullPathForFilename(path).empty();
}

bool store_has_theme(int id) { return StoreManager::get_instance()->check_theme(id); }

}  // namespace

// Serves both to create the themes and to recognise their folders in a path. Each folder must end
// in a slash, because paths are made by plain joining and in_theme_folder() compares up to that
// slash.
const std::vector<AssetManager::ThemeInfo>& AssetManager::theme_table() {
  static const std::vector<ThemeInfo> table = {
      {0, "Default", "default_theme/"}, {1, "Echo", "echo/"},
      {2, "Vapor", "vapor/"},           {4, "Flat", "flat/"},
      {5, "Material", "material/"},
  };
  return table;
}

namespace {
std::unique_ptr<AssetManager>& instance_slot() {
  static std::unique_ptr<AssetManager> instance;
  return instance;
}
}  // namespace

AssetManager* AssetManager::get_instance() {
  auto& instance = instance_slot();
  // The slot stays empty until the constructor has returned, so nothing the constructor runs may
  // call get_instance(): it would start building a second manager.
  if (!instance) instance.reset(new AssetManager());
  return instance.get();
}

void AssetManager::destroy_instance() { instance_slot().reset(); }

AssetManager::AssetManager() {
  // The order matters: set_theme() ends in apply_theme(), which walks both tables and needs at
  // least the Default theme to exist, since it dereferences the theme it finds.
  populate_sprite_map();
  populate_block_map();
  init_themes();
  set_theme(-1);
  // Pictures nothing shows stay loaded only while they belong to the active theme (or to no
  // theme); another theme's go once it is left, a preview's once the preview is over. Without a
  // manager every picture stays.
  engine::TextureCache::getInstance().setKeepWhenUnused([](const std::string& path) {
    // Reads the slot directly, because get_instance() would build a manager just to answer the
    // cache. The callback outlives destroy_instance() and then finds the slot empty.
    const auto& manager = instance_slot();
    return !manager || manager->keeps_unused(path);
  });
  // The same for the glyph pages of a left theme's fonts.
  engine::FontAtlas::setKeepWhenUnused([](const std::string& font) {
    const auto& manager = instance_slot();
    return !manager || manager->keeps_unused_font(font);
  });
}

AssetManager::~AssetManager() = default;

void AssetManager::populate_sprite_map() {
  // The flag says whether a theme folder may supply the picture. Several keys may share a file, as
  // "tutorialButton" and "button" do. Names need a three-letter extension with its dot, because
  // sprite_frame() cuts off the last four characters.
  const std::tuple<const char*, const char*, bool> entries[] = {
      {"loadingBG", "loading_bg.png", false},
      {"background", "summary_background.png", true},
      {"scoreCardBG", "score_card_bg.png", true},
      {"infoBG", "info_bar_bg.png", true},
      {"backButton", "back_button.png", true},
      {"settingsButton", "settings_button.png", true},
      {"currency", "currency.png", true},
      {"muteMusicBG", "mute_music_bg.png", true},
      {"muteSoundBG", "mute_sound_bg.png", true},
      {"muteMusicFG", "mute_music_fg.png", true},
      {"muteSoundFG", "mute_sound_fg.png", true},
      {"popUpBG", "popup_bg.png", true},
      {"errorPopUpBG", "error_popup_bg.png", true},
      {"tutorialPopUpBG", "tutorial_popup_bg.png", true},
      {"closeButton", "close_icon.png", true},
      {"levelUpReward", "level_up_reward.png", true},
      {"reward", "hourly_reward.png", true},
      {"headerBG", "header_bg.png", true},
      {"levelBG", "level_bg.png", true},
      {"playingFieldBG", "playing_field_bg.png", true},
      {"timerBG", "timer_bg.png", true},
      {"timerFG", "timer_fg.png", true},
      {"tutorialButton", "button.png", true},
      {"button", "button.png", true},
      {"buttonInactive", "button_inactive.png", true},
      {"championshipBG", "championship_button.png", true},
      {"modeCardBG", "mode_card_bg.png", true},
      {"hardcoreButton", "hardcore_button.png", true},
      {"sliderBG", "slider_bg.png", true},
      {"sliderFG", "slider_fg.png", true},
      {"sliderBall", "slider_ball.png", true},
      {"plusButton", "plus_button.png", true},
      {"minusButton", "minus_button.png", true},
      {"leftArrow", "left_arrow.png", true},
      {"rightArrow", "right_arrow.png", true},
      {"storeBG", "store_background.png", true},
      {"storeButton", "store_button.png", true},
      {"replayButton", "replay_button.png", true},
      {"getMoves", "get_moves_sprite.png", true},
      {"replayArrow", "replay_arrow_sprite.png", true},
      {"progressBG", "progress_bar_background.png", true},
      {"progressFG", "progress_bar_foreground.png", true},
      {"noSelector", "no_selector.png", false},
      {"invalidSprite", "no_selector.png", false},
      {"checkboxBG", "checkbox_bg.png", true},
      {"checkboxFG", "checkbox_fg.png", true},
      {"achievementBG", "achievement_bg.png", true},
      {"gpgAchievements", "games_achievements_white.png", true},
      {"gpgLeaderboards", "games_leaderboards_white.png", true},
      {"gpg", "games_controller_white.png", true},
  };
  for (const auto& [key, name, themable] : entries) sprite_map.add(key, name, themable);
}

void AssetManager::populate_block_map() {
  std::unordered_map<int, MemoryString> map;
  // The block types are character codes except for this one, which is the number 0 and not the
  // character '0'.
  map.emplace(0, MemoryString("shapeNULL.png", false));
  for (int i = 0; i < 9; ++i) {
    // 'a' gets shape1.png, 'b' shape2.png and so on up to 'i' with shape9.png.
    map.emplace('a' + i, MemoryString("shape" + std::to_string(i + 1) + ".png", true));
  }
  for (int i = 1; i <= 4; ++i) {
    // The characters '1' to '4' get special1.png to special4.png; '5' and '6' below share one
    // picture.
    map.emplace('0' + i, MemoryString("special" + std::to_string(i) + ".png", true));
  }
  map.emplace('5', MemoryString("special_bonus.png", true));
  map.emplace('6', MemoryString("special_bonus.png", true));
  block_sprite_map = std::move(map);
}

namespace {

// Whether a file lies directly in a theme's folder, wherever the folder is found.
bool in_theme_folder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return false;
  // The added slash lets a relative path match too: "echo/button.png" gives "/echo/", which ends
  // with "/echo/". "myecho/button.png" gives "/myecho/" and does not match, nor does
  // "echo/sub/a.png", whose folder part ends with "/sub/".
  const std::string folder_path = "/" + path.substr(0, slash + 1);
  for (const AssetManager::ThemeInfo& info : AssetManager::theme_table()) {
    if (folder_path.ends_with(std::string("/") + info.folder)) return true;
  }
  return false;
}

}  // namespace

bool AssetManager::keeps_unused(const std::string& path) const {
  // The set holds full paths, so a picture is recognised as active only under its full path. A
  // default picture that stands in for one the active theme lacks is in the set as well, and so is
  // kept although it lies in another theme's folder.
  return active_files.count(path) || !in_theme_folder(path);
}

bool AssetManager::keeps_unused_font(const std::string& font) const {
  return active_fonts.count(font) || !in_theme_folder(font);
}

void AssetManager::init_themes() {
  for (const ThemeInfo& info : theme_table()) {
    themes.emplace(info.id, std::make_unique<Theme>(info.name, info.folder));
  }
  // The selector walks the newest themes first; later purchases go to the end.
  for (auto it = themes.rbegin(); it != themes.rend(); ++it) {
    // The map is sorted by id, so walking it backwards offers 5, 4, 2, 1, 0, less those the store
    // refuses. The list only borrows its pointers; the themes map owns the objects and must
    // outlive it.
    if (store_has_theme(it->first)) available.emplace_back(it->first, it->second.get());
  }
}

Theme* AssetManager::get_theme(int id) {
  auto found = themes.find(id);
  return found == themes.end() ? nullptr : found->second.get();
}

Theme* AssetManager::get_active_theme() {
  Theme* theme = get_theme(active_theme_id);
  return theme != nullptr ? theme : get_theme(DEFAULT_THEME);
}

const std::string& AssetManager::font() { return get_active_theme()->get_font(); }
const std::string& AssetManager::button_font() { return get_active_theme()->get_button_font(); }
const std::string& AssetManager::congrats_font() {
  return get_active_theme()->get_congratulate_font();
}

std::string AssetManager::sprite(const std::string& key) { return sprite_map[key].current_path; }

std::string AssetManager::block_sprite(int type) { return block_sprite_map[type].current_path; }

void AssetManager::load_pending_atlas() {
  // The name is cleared after loading, so further frame requests cost only this check until
  // apply_theme() names another atlas.
  if (pending_atlas.empty()) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(pending_atlas);
  pending_atlas.clear();
}

std::shared_ptr<engine::SpriteFrame> AssetManager::sprite_frame(const std::string& key) {
  const std::string& name = sprite_map[key].base_name;
  // Without this test a shorter name would make size() - 4 wrap round to a huge length.
  // "back_button.png" is looked up as "back_button".
  if (name.size() < 4) return nullptr;
  load_pending_atlas();
  return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
      name.substr(0, name.size() - 4));
}

std::shared_ptr<engine::SpriteFrame> AssetManager::sprite_frame_block(int type) {
  // Block frames are looked up with their extension, unlike sprite frames: type 'a' asks for
  // "shape1.png". An unknown type has an empty base name and leaves before the atlas is loaded.
  const std::string& name = block_sprite_map[type].base_name;
  if (name.empty()) return nullptr;
  load_pending_atlas();
  return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

// The stored preference is only read here, never written, so a fallback to Default leaves the
// player's choice in place for a later start.
void AssetManager::set_theme(int id) {
  if (id == -1) id = PreferenceManager::get_instance()->get_preference<int>("Theme");
  if (!store_has_theme(id)) id = DEFAULT_THEME;
  apply_theme(id);
}

void AssetManager::apply_theme(int id) {
  // An id the game does not ship (a hand-edited preference) shows the Default theme.
  if (get_theme(id) == nullptr) id = DEFAULT_THEME;
  // The active id starts out as Default, so applying Default for the first time would look like no
  // change; the still empty file set gives that case away. Applying the same theme again refreshes
  // the paths and the atlas but leaves the texture pages alone.
  const bool changed = id != active_theme_id || active_files.empty();
  active_theme_id = id;
  const Theme& theme = *get_theme(id);
  // The old theme's frames go at once, and with them their page; the new atlas page is decoded
  // when a frame is first asked for, so a theme switch (and start-up) does not pay for a large
  // page nobody may show.
  engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  pending_atlas = theme.get_folder() + ATLAS_FILE;
  // Both sets must be emptied before they are refilled, or the old theme's files would still count
  // as active and never be released.
  active_files.clear();
  active_fonts.clear();
  for (const std::string& font :
       {theme.get_font(), theme.get_button_font(), theme.get_congratulate_font()}) {
    active_fonts.insert(font);
    // The font goes in under the name the theme gives and under its full path, so the keep test
    // succeeds for either spelling.
    active_fonts.insert(engine::FileUtils::getInstance().fullPathForFilename(font));
  }
  for (auto& [key, entry] : sprite_map) set_themed_path(entry, theme);
  for (auto& [type, entry] : block_sprite_map) set_themed_path(entry, theme);
  if (!changed) return;
  // The new theme's pictures go on pages of their own, so the old theme's pages are freed whole
  // once its pictures are released: now for those nothing shows, the rest once their screen goes.
  auto& textures = engine::TextureCache::getInstance();
  textures.startNewPages();
  engine::FontAtlas::startNewPage();
  // Releasing comes after the sets and paths are complete, because the keep callbacks judge by
  // them. Done earlier, it would spare the old theme's files and could drop those the new one
  // needs.
  engine::FontAtlas::releaseUnused();
  textures.releaseUnused();
}

void AssetManager::set_themed_path(MemoryString& entry, const Theme& theme) {
  if (entry.themable) {
    // The first file that exists wins. With Echo active, button.png is sought as
    // "echo/button.png", then "default_theme/button.png", and failing both the bare "button.png"
    // is kept. Paths are built from the base name, so an earlier theme's folder never stays in
    // them.
    if (file_exists(theme.get_folder() + entry.base_name)) {
      entry.current_path = theme.get_folder() + entry.base_name;
    } else if (file_exists(DEFAULT_FOLDER + entry.base_name)) {
      entry.current_path = DEFAULT_FOLDER + entry.base_name;
    } else {
      entry.current_path = entry.base_name;
    }
  }
  // Entries that are not themable skip the choice above but are still recorded here. A file found
  // nowhere adds nothing.
  const std::string full = engine::FileUtils::getInstance().fullPathForFilename(entry.current_path);
  if (!full.empty()) active_files.insert(full);
}

std::string AssetManager::get_theme_representative(int id) {
  Theme* theme = get_theme(id);
  if (theme != nullptr) {
    // For theme 2 this is "vapor/shape1.png". The active theme and its file set are untouched, so
    // a preview of another theme can be released once nothing shows it.
    std::string candidate = theme->get_folder() + block_sprite_map['a'].base_name;
    if (file_exists(candidate)) return candidate;
  }
  return sprite_map["invalidSprite"].current_path;
}

void AssetManager::add_available_theme(int id) {
  Theme* theme = get_theme(id);
  if (theme == nullptr) return;
  // An id already listed is left alone, so a repeated call cannot make the selector offer a theme
  // twice.
  for (const auto& [known, unused] : available) {
    if (known == id) return;
  }
  available.emplace_back(id, theme);
}

std::string SM(const std::string& key) { return AssetManager::get_instance()->sprite(key); }

std::string BLOCK_SPRITE(int type) { return AssetManager::get_instance()->block_sprite(type); }

Theme* ACTIVE_THEME() { return AssetManager::get_instance()->get_active_theme(); }

namespace {

int scaled_font_size(const char* modifier_key) {
  // A twentieth of the window height: 1280 gives 64, and a modifier of 1.5 makes that 96.
  float base = static_cast<float>(
      static_cast<double>(engine::Director::getInstance()->getWinSize().height) * 0.05);
  // The range test below is written as a negation so that NaN, which fails both comparisons, also
  // gives 0.
  float size = base * ACTIVE_THEME()->get_value<float>(modifier_key);
  // A wild modifier in a theme file must not turn into an undefined conversion.
  if (!(size > -1e6f && size < 1e6f)) return 0;
  // The fraction is cut off, not rounded: 62.5 becomes 62.
  return static_cast<int>(size);
}

}  // namespace

int font_size() { return scaled_font_size("fontSizeModifier"); }
int button_font_size() { return scaled_font_size("buttonFontSizeModifier"); }

engine::Color4B GET_THEME_COLOR(const std::string& key) { return ACTIVE_THEME()->get_color(key); }

engine::Color3B GET_THEME_COLOR_3B(const std::string& key) {
  engine::Color4B colour = ACTIVE_THEME()->get_color(key);
  // The theme's alpha value is dropped here; callers that need it use GET_THEME_COLOR().
  return engine::Color3B(colour.r, colour.g, colour.b);
}
