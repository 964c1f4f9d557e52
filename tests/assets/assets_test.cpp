// The shipped assets, checked with the plain libraries rather than the engine's readers: every
// picture the game can ask for resolves to a file in every theme, and every file decodes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build supplies this root as a macro; the checks below join their relative paths to it.
const fs::path kAssets = TUMBRIX_ASSETS_DIR;

// A picture that is not themable is looked up at the top level only; a themable one goes through
// the folder search in resolve.
struct Picture {
  const char* base;
  bool themable;
};

// The sprite keys' pictures (by base name; "button.png" serves two keys, "no_selector.png" two).
const std::vector<Picture> kSpritePictures = {
    {"loading_bg.png", false},
    {"summary_background.png", true},
    {"score_card_bg.png", true},
    {"info_bar_bg.png", true},
    {"back_button.png", true},
    {"settings_button.png", true},
    {"currency.png", true},
    {"mute_music_bg.png", true},
    {"mute_sound_bg.png", true},
    {"mute_music_fg.png", true},
    {"mute_sound_fg.png", true},
    {"popup_bg.png", true},
    {"error_popup_bg.png", true},
    {"tutorial_popup_bg.png", true},
    {"close_icon.png", true},
    {"level_up_reward.png", true},
    {"hourly_reward.png", true},
    {"header_bg.png", true},
    {"level_bg.png", true},
    {"playing_field_bg.png", true},
    {"timer_bg.png", true},
    {"timer_fg.png", true},
    {"button.png", true},
    {"button_inactive.png", true},
    {"championship_button.png", true},
    {"mode_card_bg.png", true},
    {"hardcore_button.png", true},
    {"slider_bg.png", true},
    {"slider_fg.png", true},
    {"slider_ball.png", true},
    {"plus_button.png", true},
    {"minus_button.png", true},
    {"left_arrow.png", true},
    {"right_arrow.png", true},
    {"store_background.png", true},
    {"store_button.png", true},
    {"replay_button.png", true},
    {"get_moves_sprite.png", true},
    {"replay_arrow_sprite.png", true},
    {"progress_bar_background.png", true},
    {"progress_bar_foreground.png", true},
    {"no_selector.png", false},
    {"checkbox_bg.png", true},
    {"checkbox_fg.png", true},
    {"achievement_bg.png", true},
    {"games_achievements_white.png", true},
    {"games_leaderboards_white.png", true},
    {"games_controller_white.png", true},
};

// The first picture test recognises blocks by the address of this table and then demands a file in
// the theme's own folder. A block listed among the sprites instead would be allowed to fall back
// to the Default theme.
const std::vector<Picture> kBlockPictures = {
    {"shapeNULL.png", false}, {"shape1.png", true},   {"shape2.png", true},
    {"shape3.png", true},     {"shape4.png", true},   {"shape5.png", true},
    {"shape6.png", true},     {"shape7.png", true},   {"shape8.png", true},
    {"shape9.png", true},     {"special1.png", true}, {"special2.png", true},
    {"special3.png", true},   {"special4.png", true}, {"special_bonus.png", true},
};

// The trailing slash matters: names are appended directly to these strings, and some tests compare
// them with "default_theme/" or "flat/" literally.
const std::vector<std::string> kThemeFolders = {"default_theme/", "echo/", "vapor/", "flat/",
                                                "material/"};

// These are the permitted keys, not the required ones: a theme may leave any of them out, but a
// key that is not listed here fails the colour test.
const std::set<std::string> kColorKeys = {"congratLabel",
                                          "congratLabelOutline",
                                          "congratLabelShadow",
                                          "currencyLabel",
                                          "championshipButtonLabel",
                                          "menuButtonLabel",
                                          "headerTopLabels",
                                          "headerScoreLabel",
                                          "headerSwapsLeftLabel",
                                          "headerSwapsGainedLabelPositive",
                                          "headerSwapsGainedLabelNegative",
                                          "gameOverScoreLabel",
                                          "gameOverHighScoreLabel",
                                          "gameOverLevelLabel",
                                          "modeCardTitle",
                                          "modeCardTitleOutline",
                                          "modeCardTitleShadow",
                                          "modeCardText",
                                          "scoreCardText",
                                          "achievementTitle",
                                          "achievementText",
                                          "storeLabels",
                                          "storeButtonText",
                                          "levelUpRewardLevel",
                                          "levelUpRewardText",
                                          "statsText",
                                          "otherText",
                                          "cardIndicator",
                                          "cardIndicatorSelected",
                                          "background"};

enum class Kind { Number, Text };
// As with the colours, a missing key passes and an unknown one fails. The kind decides whether the
// value must be a JSON number or a non-empty string.
const std::map<std::string, Kind> kValueKeys = {
    {"fontSizeModifier", Kind::Number},
    {"buttonFontSizeModifier", Kind::Number},
    {"buttonSizeModifier", Kind::Number},
    {"congratulateLabelBaseSizePercentage", Kind::Number},
    {"headerPaddingWPercentage", Kind::Number},
    {"headerPaddingHPercentage", Kind::Number},
    {"layerMarginWPercentage", Kind::Number},
    {"layerMarginHPercentage", Kind::Number},
    {"layerPaddingWPercentage", Kind::Number},
    {"layerPaddingHPercentage", Kind::Number},
    {"layerMarginTopPercentage", Kind::Number},
    {"layerMarginBottomPercentage", Kind::Number},
    {"headerBorderPercentage", Kind::Number},
    {"congratulateLabelOutlineSize", Kind::Number},
    {"congratulateLabelShadowSize", Kind::Number},
    {"modeTitleOutlineSize", Kind::Number},
    {"modeTitleShadowSize", Kind::Number},
    {"modeCardInsets", Kind::Number},
    {"menuButtonInsets", Kind::Number},
    {"storeButtonInsets", Kind::Number},
    {"smallComboText", Kind::Text},
    {"mediumComboText", Kind::Text},
    {"largeComboText", Kind::Text},
    {"maxComboText", Kind::Text},
};

// The glyph test starts from these words and replaces each one that a theme's values.json defines,
// so they must be drawable in a bitmap font whose theme defines none.
const std::map<std::string, std::string> kDefaultComboWords = {{"smallComboText", "GOOD"},
                                                               {"mediumComboText", "GREAT"},
                                                               {"largeComboText", "AMAZING"},
                                                               {"maxComboText", "RIDICULOUS"}};

// The effects test walks this list rather than the folder, so a new sound gets its format, length
// and loudness checked only once it is added here.
const std::vector<std::string> kSounds = {"menu_select_sound.wav",
                                          "currency_buy_sound.wav",
                                          "regular_buy_sound.wav",
                                          "recurring_buy_sound.wav",
                                          "insufficient_currency_sound.wav",
                                          "checkbox_check_sound.wav",
                                          "checkbox_uncheck_sound.wav",
                                          "gift_open_sound.wav",
                                          "swap_sound.wav",
                                          "row_found_sound.wav",
                                          "col_found_sound.wav",
                                          "block_destroy_sound.wav",
                                          "group_destroy_sound.wav",
                                          "row_destroy_sound.wav",
                                          "col_destroy_sound.wav",
                                          "clr_destroy_sound.wav",
                                          "clr_destroy_select_sound.wav",
                                          "clr_destroy_cancel_sound.wav",
                                          "all_destroy_sound.wav",
                                          "bonus_sound.wav",
                                          "add_coins_sound.wav",
                                          "game_over_sound.wav",
                                          "game_win_sound.wav",
                                          "reward_sound.wav",
                                          "achievement_unlocked_sound.wav"};

// A directory of that name counts as absent, just like a missing file.
bool exists(const std::string& relative) { return fs::is_regular_file(kAssets / relative); }

// The asset manager's rule: the theme's own file, else the Default theme's, else the top-level one.
std::string resolve(const std::string& folder, const Picture& picture) {
  // Neither this return nor the last one checks that the file exists; callers must test the
  // result. For "echo/" and a button.png found only in the Default theme, the answer is
  // "default_theme/button.png".
  if (!picture.themable) return picture.base;
  if (exists(folder + picture.base)) return folder + picture.base;
  if (exists("default_theme/" + std::string(picture.base))) {
    return "default_theme/" + std::string(picture.base);
  }
  return picture.base;
}

std::string read_text(const fs::path& path) {
  // Binary mode keeps the bytes unchanged, which the font header check relies on. A file that
  // cannot be opened gives an empty string, on which the JSON parser throws and so fails the test.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> files_with_extension(const std::string& ext) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    // The extension includes its dot and is compared case-sensitively, so ".PNG" would not be
    // found by a search for ".png".
    if (entry.is_regular_file() && entry.path().extension() == ext) out.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // every run.
  std::sort(out.begin(), out.end());
  return out;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// "{{x,y},{w,h}}" or "{w,h}" as the plist writes them; false on anything else.
bool parse_numbers(const std::string& text, std::vector<int>& out) {
  out.clear();
  std::string digits;
  // The added comma flushes a number that ends the text. In "{{2,4},{30,40}}" the brace after 4
  // stores it and the comma that follows finds no digits, so the result is 2, 4, 30, 40 with no
  // empty entries.
  for (char c : text + ",") {
    if ((c >= '0' && c <= '9') || c == '-') {
      digits += c;
    } else if (c == ',' || c == '}') {
      if (!digits.empty()) out.push_back(std::stoi(digits));
      digits.clear();
    } else if (c != '{' && c != ' ') {
      // A decimal point or a letter ends up here, so fractional sizes are refused rather than cut
      // to whole numbers.
      return false;
    }
  }
  return true;
}

// The <dict> element's children as key -> value element.
std::map<std::string, pugi::xml_node> dict_entries(const pugi::xml_node& dict) {
  // Each key must be followed directly by its value; this works on indented files because pugixml
  // drops whitespace-only text by default. A repeated key keeps its last value, and a missing dict
  // gives an empty map. The nodes are handles into the document, which must outlive the map.
  std::map<std::string, pugi::xml_node> out;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    out[key.text().get()] = key.next_sibling();
  }
  return out;
}

// Returns null when the file is missing or does not decode. The caller owns the surface and must
// free it.
SDL_Surface* load_picture(const fs::path& path) { return IMG_Load(path.string().c_str()); }

// Opens the audio device anew for each test that uses it and closes it afterwards, so no test
// depends on mixer state left by another. A failed assertion in SetUp keeps the test body from
// running.
class ShippedAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Decoding needs an open mixer but no speakers; keep a driver chosen by the caller.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    // Closing runs in the reverse order of opening: the device first, then the mixer library, then
    // SDL itself.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

// Mean power of the 50 ms windows within 20 dB of the loudest one, in dB below full scale.
double gated_loudness_db(const Sint16* samples, std::size_t count) {
  // 44100 samples per second times 0.05 s is 2205, counted for a single channel.
  const std::size_t window = 2205;
  std::vector<double> powers;
  for (std::size_t start = 0; start < count; start += window) {
    // The last window may be shorter than the rest; its sum is divided by its own length, so a
    // short tail is not mistaken for a quiet one.
    const std::size_t end = std::min(count, start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i) {
      const double v = samples[i] / 32768.0;
      sum += v * v;
    }
    // The tiny addend keeps digital silence from reaching log10(0); a silent window reads as about
    // -120 dB.
    powers.push_back(sum / static_cast<double>(end - start) + 1e-12);
  }
  // There must be at least one sample: without any there is no window, and the end iterator would
  // be dereferenced.
  const double loudest = *std::max_element(powers.begin(), powers.end());
  double kept = 0;
  int n = 0;
  for (double p : powers) {
    // A hundredth of the power is 20 dB down. With window powers 0.04, 0.02 and 0.0001 the
    // threshold is 0.0004, so the last is dropped and the mean of 0.03 gives about -15.2 dB.
    // Pauses and fading tails therefore do not make an effect count as quiet.
    if (p >= loudest * 0.01) {
      kept += p;
      ++n;
    }
  }
  return 10.0 * std::log10(kept / n);
}

}  // namespace

TEST(ShippedPictures, EveryPictureResolvesToAFileInEveryTheme) {
  for (const auto& folder : kThemeFolders) {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(exists(folder + "shapes.plist"));
    // The loop goes over pointers so that the table's address can tell blocks from sprites further
    // down.
    for (const auto* table : {&kSpritePictures, &kBlockPictures}) {
      for (const auto& picture : *table) {
        const std::string path = resolve(folder, picture);
        EXPECT_TRUE(exists(path)) << picture.base << " resolves to " << path
                                  << ", which is missing";
        // Every theme draws its own blocks, and Default draws every themable picture, so the
        // bare top-level fallback is never what a player sees.
        const bool block = table == &kBlockPictures;
        // Sprites in the other themes are left out of this stricter check, because falling back to
        // the Default theme's picture is allowed for them.
        if (picture.themable && (block || folder == "default_theme/")) {
          EXPECT_EQ(path, folder + picture.base);
        }
      }
    }
  }
}

TEST(ShippedPictures, ThemesLookLikeThemselvesOnScreensAndButtons) {
  // These are looked for directly in each theme folder, without resolve, so a fallback to the
  // Default theme's picture counts as a failure here.
  const std::vector<std::string> own = {
      "summary_background.png", "level_bg.png",  "button.png",
      "popup_bg.png",           "header_bg.png", "playing_field_bg.png"};
  for (const auto& folder : kThemeFolders) {
    for (const auto& name : own) EXPECT_TRUE(exists(folder + name)) << folder << name;
  }
}

TEST(ShippedPictures, EveryPngDecodesAndBlocksAreDrawnLarge) {
  const auto pngs = files_with_extension(".png");
  // Without this floor, a wrong or nearly empty asset folder would let the loop below pass with
  // little or nothing checked.
  ASSERT_GT(pngs.size(), 200u);
  for (const auto& path : pngs) {
    SDL_Surface* surface = load_picture(path);
    ASSERT_NE(surface, nullptr) << path << ": " << IMG_GetError();
    EXPECT_GT(surface->w, 0);
    EXPECT_GT(surface->h, 0);
    const std::string name = path.filename().string();
    // A rfind limited to position 0 is a prefix test. The name shapes.png also starts with "shape"
    // but is exempt from the block size; shapeNULL.png is not.
    if ((name.rfind("shape", 0) == 0 && name != "shapes.png") || name.rfind("special", 0) == 0) {
      EXPECT_EQ(surface->w, 256) << path;
      EXPECT_EQ(surface->h, 256) << path;
    }
    SDL_FreeSurface(surface);
  }
}

TEST(ShippedPictures, EveryAtlasParsesAndItsFramesTileThePageWithoutOverlap) {
  for (const auto& folder : kThemeFolders) {
    SCOPED_TRACE(folder);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / folder / "shapes.plist").string().c_str()));
    const auto top = dict_entries(doc.child("plist").child("dict"));
    // The map's at() throws on a missing key; asserting first gives a readable failure for the two
    // main sections.
    ASSERT_TRUE(top.count("frames") && top.count("metadata"));
    const auto meta = dict_entries(top.at("metadata"));
    EXPECT_EQ(meta.at("format").text().as_int(), 2);
    const std::string page_name = meta.at("textureFileName").text().get();
    EXPECT_EQ(meta.at("realTextureFileName").text().get(), page_name);
    std::vector<int> size;
    ASSERT_TRUE(parse_numbers(meta.at("size").text().get(), size));
    ASSERT_EQ(size.size(), 2u);
    SDL_Surface* page = load_picture(kAssets / folder / page_name);
    ASSERT_NE(page, nullptr) << IMG_GetError();
    // Frame rectangles are in page pixels, so the declared size has to match the decoded picture
    // before they can be checked against it.
    EXPECT_EQ(page->w, size[0]);
    EXPECT_EQ(page->h, size[1]);

    std::map<std::string, Rect> frames;
    for (const auto& [name, node] : dict_entries(top.at("frames"))) {
      const auto f = dict_entries(node);
      std::vector<int> r, source;
      ASSERT_TRUE(parse_numbers(f.at("frame").text().get(), r)) << name;
      ASSERT_EQ(r.size(), 4u) << name;
      ASSERT_TRUE(parse_numbers(f.at("sourceSize").text().get(), source)) << name;
      EXPECT_STREQ(f.at("offset").text().get(), "{0,0}") << name;
      // The plist writes a boolean as an empty element, so its value is the element's name and not
      // its text.
      EXPECT_STREQ(f.at("rotated").name(), "false") << name;
      EXPECT_TRUE(f.count("sourceColorRect")) << name;
      const Rect rect{r[0], r[1], r[2], r[3]};
      // The far edges may equal the page size, since x + w is the first column past the frame.
      EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 &&
                  rect.x + rect.w <= page->w && rect.y + rect.h <= page->h)
          << name << " lies outside the page";
      // Together with the zero offset and no rotation, this means each frame holds its whole
      // picture, with no trimmed border to restore.
      EXPECT_EQ(source, (std::vector<int>{rect.w, rect.h})) << name;
      frames[name] = rect;
    }
    SDL_FreeSurface(page);
    for (auto a = frames.begin(); a != frames.end(); ++a) {
      // Starting after a visits each pair once and never compares a frame with itself.
      for (auto b = std::next(a); b != frames.end(); ++b) {
        const Rect& p = a->second;
        const Rect& q = b->second;
        // One separated side is enough, and touching is allowed: a frame at x 0 with width 256 and
        // another at x 256 are apart because 256 <= 256.
        const bool apart =
            p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
        EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
      }
    }
    // Blocks are looked up by their full file name, every other picture by its bare name, and
    // each frame has the size of the picture file it stands for.
    for (const auto& entry : fs::directory_iterator(kAssets / folder)) {
      const std::string file = entry.path().filename().string();
      // The atlas page and the bitmap font's picture lie in the same folder but have no frame of
      // their own.
      if (entry.path().extension() != ".png" || file == page_name ||
          file == "congratulate_font.png") {
        continue;
      }
      const bool block = file.rfind("shape", 0) == 0 || file.rfind("special", 0) == 0;
      // Cutting four characters removes ".png": button.png is looked up as "button", while
      // shape1.png keeps its full name.
      const std::string frame = block ? file : file.substr(0, file.size() - 4);
      // This has to come before the lookups below, because operator[] would quietly insert an
      // empty frame for a missing name.
      ASSERT_TRUE(frames.count(frame)) << "no frame " << frame;
      SDL_Surface* picture = load_picture(entry.path());
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(frames[frame].w, picture->w) << frame;
      EXPECT_EQ(frames[frame].h, picture->h) << frame;
      SDL_FreeSurface(picture);
    }
  }
}

TEST(ShippedThemeFiles, ColorsAndValuesHoldOnlyKnownKeysOfFittingTypes) {
  // A colour text of a length the game cannot read turns silently into white.
  const std::regex colour("#?([0-9A-Fa-f]{3,4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})");
  for (const auto& folder : kThemeFolders) {
    SCOPED_TRACE(folder);
    for (const char* name : {"colors.json", "values.json"}) {
      // The limit is 1 MiB, or 1048576 bytes. A missing file makes file_size throw, which fails
      // the test as well.
      EXPECT_LE(fs::file_size(kAssets / folder / name), 1u << 20) << name;
    }
    const auto colors = nlohmann::json::parse(read_text(kAssets / folder / "colors.json"));
    ASSERT_TRUE(colors.is_object());
    for (const auto& [key, value] : colors.items()) {
      EXPECT_TRUE(kColorKeys.count(key)) << "unknown colour key " << key;
      ASSERT_TRUE(value.is_string()) << key;
      EXPECT_TRUE(std::regex_match(value.get<std::string>(), colour)) << key << " = " << value;
    }
    const auto values = nlohmann::json::parse(read_text(kAssets / folder / "values.json"));
    ASSERT_TRUE(values.is_object());
    for (const auto& [key, value] : values.items()) {
      auto known = kValueKeys.find(key);
      // This is an assertion rather than an expectation because the next line dereferences the
      // iterator.
      ASSERT_NE(known, kValueKeys.end()) << "unknown value key " << key;
      if (known->second == Kind::Number) {
        EXPECT_TRUE(value.is_number()) << key;
      } else {
        EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << key;
      }
    }
  }
}

TEST(ShippedThemeFiles, StoreButtonInsetsLeaveAMiddleToStretch) {
  for (const auto& folder : kThemeFolders) {
    const auto values = nlohmann::json::parse(read_text(kAssets / folder / "values.json"));
    if (!values.contains("storeButtonInsets")) continue;
    const int insets = values["storeButtonInsets"].get<int>();
    // The insets belong to whichever picture the theme really shows, so the fallback rule is
    // applied before measuring.
    SDL_Surface* button = load_picture(kAssets / resolve(folder, {"store_button.png", true}));
    ASSERT_NE(button, nullptr) << folder;
    EXPECT_GT(insets, 0) << folder;
    // The insets are taken from both ends, so twice their size must stay below the shorter side:
    // for 64 px, 31 leaves a middle of 2 and 32 leaves nothing.
    EXPECT_LT(2 * insets, std::min(button->w, button->h)) << folder;
    SDL_FreeSurface(button);
  }
}

TEST(ShippedThemeFiles, EveryThemeHasItsFontsAndBitmapFontsCoverTheComboWords) {
  int bitmap_fonts = 0;
  for (const auto& folder : kThemeFolders) {
    SCOPED_TRACE(folder);
    // Only font.ttf is required of every theme; the other two names in the loop below are checked
    // where they exist.
    ASSERT_TRUE(exists(folder + "font.ttf"));
    for (const char* font : {"font.ttf", "button_font.ttf", "congratulate_font.ttf"}) {
      if (!exists(folder + font)) continue;
      const std::string head = read_text(kAssets / folder / font).substr(0, 4);
      // The explicit length is needed because the literal starts with a zero byte; without it the
      // string would be empty.
      EXPECT_EQ(head, std::string("\0\1\0\0", 4)) << font << " is not a TrueType file";
    }
    // A theme that also has a congratulation font in TrueType form is passed over; the glyph
    // checks cover only themes that have the bitmap font alone.
    if (!exists(folder + "congratulate_font.fnt") || exists(folder + "congratulate_font.ttf")) {
      continue;
    }
    ++bitmap_fonts;
    std::istringstream lines(read_text(kAssets / folder / "congratulate_font.fnt"));
    std::string line, page_file;
    int scale_w = 0, scale_h = 0, line_height = 0;
    std::map<int, Rect> chars;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string tag, field;
      words >> tag;
      // Each line is a tag followed by key=value fields. Splitting is at whitespace, so a value
      // with a space in it would be cut short, and a piece without an equals sign is ignored.
      std::map<std::string, std::string> kv;
      while (words >> field) {
        const auto eq = field.find('=');
        if (eq != std::string::npos) kv[field.substr(0, eq)] = field.substr(eq + 1);
      }
      if (tag == "common") {
        // A field missing from the line reads as an empty string, on which stoi throws, so an
        // incomplete font file fails the test instead of counting as zero.
        line_height = std::stoi(kv["lineHeight"]);
        scale_w = std::stoi(kv["scaleW"]);
        scale_h = std::stoi(kv["scaleH"]);
      } else if (tag == "page") {
        // The file name is written in quotes; the substring drops the first and last character.
        page_file = kv["file"].substr(1, kv["file"].size() - 2);
      } else if (tag == "char") {
        chars[std::stoi(kv["id"])] = {std::stoi(kv["x"]), std::stoi(kv["y"]),
                                      std::stoi(kv["width"]), std::stoi(kv["height"])};
      }
    }
    EXPECT_GT(line_height, 0);
    SDL_Surface* page = load_picture(kAssets / folder / page_file);
    ASSERT_NE(page, nullptr) << page_file << ": " << IMG_GetError();
    EXPECT_EQ(page->w, scale_w);
    EXPECT_EQ(page->h, scale_h);
    for (const auto& [id, r] : chars) {
      // Unlike the atlas frames, glyphs may have zero width or height, as a space often does.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= page->w && r.y + r.h <= page->h) << id;
    }
    SDL_FreeSurface(page);
    // A fresh copy for each theme keeps one theme's words from carrying over to the next.
    auto words = kDefaultComboWords;
    const auto values = nlohmann::json::parse(read_text(kAssets / folder / "values.json"));
    for (auto& [key, word] : words) {
      if (values.contains(key)) word = values[key].get<std::string>();
    }
    for (const auto& [key, word] : words) {
      // An exclamation mark and a space are required along with every word, so "GOOD" is checked
      // as "GOOD! ". Characters are compared by their code with the font's glyph ids.
      for (char c : word + "! ")
        EXPECT_TRUE(chars.count(c)) << key << ": no glyph for '" << c << "'";
    }
  }
  // Ensures that the glyph checks above ran for at least one theme; otherwise they could pass by
  // being skipped everywhere.
  EXPECT_GE(bitmap_fonts, 1);
}

TEST_F(ShippedAudio, EveryEffectDecodesAsShortCdQualityAudioOfEvenLoudness) {
  // Levels lie at or below 0 dB, so 0 stands for no quietest value yet, and -200 is below even the
  // -120 dB of silence, so the first effect replaces both.
  double quietest = 0, loudest = -200;
  for (const auto& name : kSounds) {
    SCOPED_TRACE(name);
    const fs::path path = kAssets / "audio/sounds" / name;
    // This load only proves that the mixer can decode the file. The mixer converts to the device's
    // format, so the file's own rate and sample format are read separately with SDL_LoadWAV.
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    Mix_FreeChunk(chunk);

    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.string().c_str(), &wav, &buffer, &length), nullptr)
        << SDL_GetError();
    EXPECT_EQ(wav.freq, 44100);
    EXPECT_EQ(wav.format, AUDIO_S16LSB);
    // Two bytes make a sample, counted over all channels, and the next line divides by the channel
    // count: 88200 bytes at 44100 Hz last 1 s in mono and 0.5 s in stereo.
    const std::size_t samples = length / 2;
    const double seconds = static_cast<double>(samples) / wav.channels / wav.freq;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 3.0);
    const double db = gated_loudness_db(reinterpret_cast<const Sint16*>(buffer), samples);
    quietest = std::min(quietest == 0 ? db : quietest, db);
    loudest = std::max(loudest, db);
    SDL_FreeWAV(buffer);
  }
  // A difference of 3 dB is about a factor of two in power between the loudest and the quietest
  // effect.
  EXPECT_LE(loudest - quietest, 3.0)
      << "effects range from " << quietest << " to " << loudest << " dBFS";
}

TEST_F(ShippedAudio, BothMusicLoopsDecodeAndLastHalfAMinuteToAMinuteAndAHalf) {
  for (const char* name : {"main_music.mp3", "level_music.mp3"}) {
    SCOPED_TRACE(name);
    Mix_Music* music = Mix_LoadMUS((kAssets / "audio/music" / name).string().c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    // A duration that cannot be determined comes back as -1 and fails the lower bound.
    const double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 90.0);
    Mix_FreeMusic(music);
  }
}

TEST(ShippedAssets, AllTogetherStayWithinTwentyFiveMegabytes) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  // The sum covers every regular file below the root, whether or not a table above lists it, and
  // may reach 26214400 bytes.
  EXPECT_LE(total, 25u * 1024 * 1024);
}

// The popups' text boxes start 5 % of the picture's width in from its sides and 5 % of its
// height below its top (the tutorial's, the question's and the message's), so their panel's frame
// ends before that; a glow fainter than a quarter of full strength is no frame.
TEST(ShippedPictures, ThePopupPanelsFrameEndsWithinTheOuterTwentiethOfTheirTopAndSides) {
  for (const auto& folder : kThemeFolders) {
    for (const char* name : {"popup_bg.png", "error_popup_bg.png", "tutorial_popup_bg.png"}) {
      SCOPED_TRACE(std::string(folder) + name);
      SDL_Surface* loaded = load_picture(kAssets / folder / name);
      ASSERT_NE(loaded, nullptr) << IMG_GetError();
      // Conversion to one known layout puts red, green, blue and alpha in consecutive bytes,
      // whatever format the file decoded to.
      SDL_Surface* panel = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
      ASSERT_NE(panel, nullptr);
      auto pixel = [panel](int x, int y) {
        // Rows are stepped by pitch, which is in bytes and may exceed four times the width because
        // of padding.
        const auto* p = static_cast<const Uint8*>(panel->pixels) + y * panel->pitch + 4 * x;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
      };
      const int w = panel->w;
      const int h = panel->h;
      // The centre pixel stands for the panel's body, and every other sample is compared with it.
      const std::array<int, 4> body = pixel(w / 2, h / 2);
      auto like_body = [&body](const std::array<int, 4>& p) {
        for (int i = 0; i < 4; ++i) {
          // One channel more than 64 levels off is enough to count as frame, and alpha is compared
          // like the colours.
          if (std::abs(p[i] - body[i]) > 64) return false;
        }
        return true;
      };
      // Adding 19 rounds the twentieth up: a width of 512 starts at depth 26 and stops before 102.
      // The sides are sampled along the middle row only.
      for (int depth = (w + 19) / 20; depth < w / 5; ++depth) {
        EXPECT_TRUE(like_body(pixel(depth, h / 2))) << "left side, " << depth << " px in";
        EXPECT_TRUE(like_body(pixel(w - 1 - depth, h / 2))) << "right side, " << depth << " px in";
      }
      // Only the top is scanned in this direction; the bottom edge is not held to the rule.
      for (int depth = (h + 19) / 20; depth < h / 5; ++depth) {
        EXPECT_TRUE(like_body(pixel(w / 2, depth))) << "top, " << depth << " px in";
      }
      SDL_FreeSurface(panel);
    }
  }
}

// The board draws its panel as a nine-slice and every block with a gap all round, so the panel's
// frame has to stay within its outer 6 px (the board's panelFrame) and must run along the whole of
// every side, not only round the corners. Flat's panel has no frame.
TEST(ShippedPictures, TheBoardPanelsFrameRunsAlongEverySideWithinItsOuterEdge) {
  for (const auto& folder : kThemeFolders) {
    SCOPED_TRACE(folder);
    SDL_Surface* loaded = load_picture(kAssets / folder / "playing_field_bg.png");
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* panel = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(panel, nullptr);
    // The fixed coordinates below, 256 for the centre and 511 for the far edge, hold only for this
    // size, so a different one has to stop the test.
    ASSERT_EQ(panel->w, 512);
    ASSERT_EQ(panel->h, 512);
    auto pixel = [panel](int x, int y) {
      const auto* p = static_cast<const Uint8*>(panel->pixels) + y * panel->pitch + 4 * x;
      return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const std::array<int, 4> body = pixel(256, 256);
    // A faint glow a few levels off the body is no frame a block could cover.
    auto like_body = [&body](const std::array<int, 4>& p) {
      for (int i = 0; i < 4; ++i) {
        if (std::abs(p[i] - body[i]) > 8) return false;
      }
      return true;
    };
    // From the middle of each side and a quarter along it, inwards.
    for (int along : {128, 256, 384}) {
      // Each entry is a starting pixel on one side: left, right, top, bottom. Since along is never
      // 0 or 511, a coordinate with one of those values identifies the side.
      const std::array<std::array<int, 2>, 4> edges = {
          {{0, along}, {511, along}, {along, 0}, {along, 511}}};
      for (const auto& edge : edges) {
        auto at_depth = [&](int depth) {
          // The coordinate on the edge moves inwards and the other stays put: from {511, 128} a
          // depth of 6 gives (505, 128), and from {128, 0} it gives (128, 6).
          const int x = edge[0] == 0 ? depth : edge[0] == 511 ? 511 - depth : edge[0];
          const int y = edge[0] == 0 || edge[0] == 511 ? edge[1]
                        : edge[1] == 0                 ? depth
                                                       : 511 - depth;
          return pixel(x, y);
        };
        // Depths 0 to 5 are the outer six pixels where the frame may lie; from 6 to 59 each pixel
        // must look like the body.
        for (int depth = 6; depth < 60; ++depth) {
          EXPECT_TRUE(like_body(at_depth(depth)))
              << "frame reaches " << depth << " px in at " << along;
        }
        if (folder != "flat/") {
          // The outermost pixel has to differ from the body at all twelve sample points, which
          // catches a frame drawn only near the corners.
          EXPECT_FALSE(like_body(at_depth(0))) << "no frame at " << along;
        }
      }
    }
    SDL_FreeSurface(panel);
  }
}
