/*
 * Builds a theme by laying its folder's files over built-in tables. The constructor copies the
 * default colours and values, then reads the colour, value and font files in turn. Colours are
 * resolved at load time into a map of known keys, while values stay as JSON and are checked for
 * type and range at each get_value() call. Fonts are tried when the theme loads, so the getters
 * hand out names that were already chosen.
 */
#include "presentation/theme.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/platform/file_utils.h"
#include "engine/platform/json_reader.h"
#include "engine/platform/log.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/font_atlas.h"
#include "presentation/color_string.h"

namespace {

const engine::Color4B UNKNOWN_KEY_GREY(128, 128, 128, 255);

// Theme files ship with the game but can be edited by players; they are parsed under the same
// size and depth limits as every other document. Nothing readable means no document.
std::optional<nlohmann::json> read_document(const std::string& path) {
  // An unreadable file ends here; the callers put their own replacement in its place, null for
  // colours and the default table for values.
  std::optional<std::string> text = engine::FileUtils::getInstance().getStringFromFile(path);
  if (!text) return std::nullopt;
  return engine::parseJsonLimited(*text);
}

bool file_exists(const std::string& path) {
  return !engine::FileUtils::getInstance().fullPathForFilename(path).empty();
}

}  // namespace

const std::map<std::string, engine::Color4B>& Theme::default_colors() {
  // Built on the first call and shared from then on; each theme takes its own copy, so
  // read_colors() can overwrite entries without touching another theme. The keys listed here are
  // also the full set a colour file can set.
  static const std::map<std::string, engine::Color4B> table = {
      {"congratLabel", "FFF"_RGBA},
      {"congratLabelOutline", "000"_RGBA},
      {"congratLabelShadow", "000A"_RGBA},
      {"currencyLabel", "FFFF"_RGBA},
      {"championshipButtonLabel", "#FFFF"_RGBA},
      {"menuButtonLabel", "#FFFF"_RGBA},
      {"headerTopLabels", "#FFFF"_RGBA},
      {"headerScoreLabel", "#FFFF"_RGBA},
      {"headerSwapsLeftLabel", "#FFFF"_RGBA},
      {"headerSwapsGainedLabelPositive", "#FFFF"_RGBA},
      {"headerSwapsGainedLabelNegative", "#FFFF"_RGBA},
      {"gameOverScoreLabel", "#FFFF"_RGBA},
      {"gameOverHighScoreLabel", "#FFFF"_RGBA},
      {"gameOverLevelLabel", "#FFFF"_RGBA},
      {"modeCardTitle", "#FFFF"_RGBA},
      {"modeCardTitleOutline", "000"_RGBA},
      {"modeCardTitleShadow", "000A"_RGBA},
      {"modeCardText", "#FFFF"_RGBA},
      {"scoreCardText", "#FFFF"_RGBA},
      {"achievementTitle", "FFFF"_RGBA},
      {"achievementText", "FFFF"_RGBA},
      {"storeLabels", "FFFF"_RGBA},
      {"storeButtonText", "FFFF"_RGBA},
      {"levelUpRewardLevel", "FFFF"_RGBA},
      {"levelUpRewardText", "FFFF"_RGBA},
      {"statsText", "FFFF"_RGBA},
      {"otherText", "FFFF"_RGBA},
      {"cardIndicator", "#555A"_RGBA},
      {"cardIndicatorSelected", "#FFFF"_RGBA},
      {"background", "#000F"_RGBA},
  };
  return table;
}

const nlohmann::json& Theme::default_values() {
  // A list made up only of pairs that start with a string becomes a JSON object. An entry of any
  // other shape would turn the whole table into an array, and member_of() would then find no
  // default at all.
  static const nlohmann::json table = {
      {"fontSizeModifier", 1},
      {"buttonFontSizeModifier", 1},
      {"buttonSizeModifier", 1},
      {"congratulateLabelBaseSizePercentage", 100},
      {"headerPaddingWPercentage", 0.02},
      {"headerPaddingHPercentage", 0.02},
      {"layerMarginWPercentage", 0.01},
      {"layerMarginHPercentage", 0.01},
      {"layerPaddingWPercentage", 0.01},
      {"layerPaddingHPercentage", 0.01},
      {"layerMarginTopPercentage", 0},
      {"layerMarginBottomPercentage", 0.01},
      {"headerBorderPercentage", 0.03},
      {"congratulateLabelOutlineSize", 4},
      {"congratulateLabelShadowSize", 4},
      {"modeTitleOutlineSize", 0},
      {"modeTitleShadowSize", 0},
      {"modeCardInsets", 0},
      {"menuButtonInsets", 0},
      {"storeButtonInsets", 0},
      {"smallComboText", "GOOD"},
      {"mediumComboText", "GREAT"},
      {"largeComboText", "AMAZING"},
      {"maxComboText", "RIDICULOUS"},
  };
  return table;
}

Theme::Theme(std::string name, std::string folder)
    : folder(std::move(folder)),
      colors(default_colors()),
      defaults(default_values()),
      values(default_values()),
      name(std::move(name)) {
  // The load methods work on the members, which are all initialised by now. Inside this body the
  // plain names folder and name mean the parameters, already moved from, so they must not be used
  // here.
  load_colors();
  load_values();
  load_fonts();
}

// The theme's files are read-only game data: they are never written back, so a missing file
// does not turn into a stray "null" file next to the game or in the working folder.
void Theme::load_colors() { read_colors(read_document(folder + "colors.json").value_or(nullptr)); }

void Theme::load_values() { read_values(read_document(folder + "values.json").value_or(defaults)); }

// A theme's font file is used only when it reads as a font: a file that is there but broken (an
// empty or damaged font.ttf) gives way to the next font of the theme's chain and finally to the
// game's own font, with one log line, so every label of the theme can still be made.
void Theme::load_fonts() {
  // The main font has to be chosen first, because the next line uses the result as the fallback
  // for buttons. A theme with just font.ttf therefore shows it on its buttons too.
  font = pick_font({folder + "font.ttf"}, "font.ttf");
  button_font = pick_font({folder + "button_font.ttf"}, font);
  // The outline font is tried before the bitmap one. The fallback has no folder in front, so it
  // names a file outside the theme's own folder.
  congratulate_font = pick_font(
      {folder + "congratulate_font.ttf", folder + "congratulate_font.fnt"}, "congratulate_font.ttf");
}

std::string Theme::pick_font(const std::vector<std::string>& candidates,
                             const std::string& fallback) const {
  std::vector<std::string> broken;
  std::string reasons;
  for (const std::string& candidate : candidates) {
    // A missing file is normal for a theme and is passed over without a log line; only files that
    // exist and fail to read are reported.
    if (!file_exists(candidate)) continue;
    std::string why;
    const bool bitmap = candidate.ends_with(".fnt");
    if (bitmap ? engine::BitmapFont::canRead(candidate, why)
               : engine::FontAtlas::canRead(candidate, why)) {
      // A later candidate can still succeed after an earlier one failed. With a damaged
      // congratulate_font.ttf and a good .fnt, the log names the first as broken and the second as
      // used.
      if (!broken.empty()) log_broken_fonts(broken, reasons, candidate);
      return candidate;
    }
    broken.push_back(candidate);
    reasons += (reasons.empty() ? "" : "; ") + why;
  }
  if (!broken.empty()) log_broken_fonts(broken, reasons, fallback);
  return fallback;
}

void Theme::log_broken_fonts(const std::vector<std::string>& broken, const std::string& reasons,
                             const std::string& used) const {
  std::string names;
  // The loop variable hides the member called name only within this statement; the log call below
  // prints the theme's name again.
  for (const std::string& name : broken) names += (names.empty() ? "" : ", ") + name;
  engine::log("Theme %s: cannot read font %s (%s); using %s instead", name.c_str(), names.c_str(),
              reasons.c_str(), used.c_str());
}

void Theme::read_colors(const nlohmann::json& document) {
  // Walks the theme's own keys rather than the document's, so an unknown key in the file never
  // adds an entry. A null document leaves every colour as it was.
  for (auto& [key, colour] : colors) read_color(colour, document, key);
}

// Replaces the whole document instead of merging, unlike read_colors(). Keys it leaves out are
// found in defaults when get_value() looks them up.
void Theme::read_values(nlohmann::json document) { values = std::move(document); }

void Theme::read_color(engine::Color4B& colour, const nlohmann::json& document,
                       const std::string& key) {
  if (!document.is_object()) return;
  auto member = document.find(key);
  if (member == document.end() || !member->is_string()) return;
  // get_ref() throws when the stored type differs, so the is_string() test above has to come
  // first.
  colour = ColorString(member->get_ref<const std::string&>()).color();
}

engine::Color4B Theme::get_color(const std::string& key) const {
  auto found = colors.find(key);
  return found == colors.end() ? UNKNOWN_KEY_GREY : found->second;
}

namespace {

// The member of an object document, or null when there is none.
const nlohmann::json* member_of(const nlohmann::json& document, const std::string& key) {
  if (!document.is_object()) return nullptr;
  auto found = document.find(key);
  // The pointer leads into the document itself and is good only as long as that document is
  // neither changed nor destroyed.
  return found == document.end() ? nullptr : &*found;
}

// Converts any JSON number to T, or gives nothing when the value is absent, not a number or out of
// range, which lets the caller move on to the default.
template <typename T>
std::optional<T> number_of(const nlohmann::json* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  if (value->is_number_float()) {
    double number = value->get<double>();
    // Numbers beyond the target's range would be undefined behaviour to convert.
    if constexpr (std::is_same_v<T, int>) {
      // The limits lie one beyond int's range because the cast drops the fraction: 2147483647.9
      // still becomes 2147483647. Writing the test as a negation also rejects NaN, which fails
      // both comparisons.
      if (!(number > -2147483649.0 && number < 2147483648.0)) return std::nullopt;
    } else {
      if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
    }
    return static_cast<T>(number);
  }
  // The JSON parser stores whole numbers without a minus sign as unsigned. Reading them as such
  // keeps values above the int64 maximum from turning negative before the range check.
  if (value->is_number_unsigned()) {
    auto number = value->get<uint64_t>();
    if constexpr (std::is_same_v<T, int>) {
      if (number > 2147483647u) return std::nullopt;
    }
    return static_cast<T>(number);
  }
  // Negative whole numbers from a file arrive here, and so do the int literals of
  // default_values(), which are stored as signed.
  auto number = value->get<int64_t>();
  if constexpr (std::is_same_v<T, int>) {
    if (number < -2147483648LL || number > 2147483647LL) return std::nullopt;
  }
  return static_cast<T>(number);
}

std::optional<std::string> text_of(const nlohmann::json* value) {
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

template <>
float Theme::get_value<float>(const std::string& key) const {
  // Tests whether a number was found, not whether it is non-zero, so a theme can set 0 on purpose.
  // If "fontSizeModifier" holds the text "big", the lookup moves on to the default of 1, and a key
  // in neither table gives 0.
  if (auto set = number_of<float>(member_of(values, key))) return *set;
  return number_of<float>(member_of(defaults, key)).value_or(0.0f);
}

template <>
int Theme::get_value<int>(const std::string& key) const {
  // Fractions are cut off: 3.9 reads as 3, and the default 0.02 of "headerPaddingWPercentage"
  // reads as 0 when asked for as an int.
  if (auto set = number_of<int>(member_of(values, key))) return *set;
  return number_of<int>(member_of(defaults, key)).value_or(0);
}

template <>
std::string Theme::get_value<std::string>(const std::string& key) const {
  // Numbers are not turned into text: a combo text set to 5 gives the built-in word instead.
  if (auto set = text_of(member_of(values, key))) return *set;
  return text_of(member_of(defaults, key)).value_or(std::string());
}
