/*
 * Maps a test scene name to a factory for the options, statistics or credits screen. parse checks
 * the name straight away and splits it into screen, page and theme, while build runs only when the
 * returned factory is called. An unknown name therefore shows up early as an empty factory, and
 * the stored theme is not touched until the scene is really made.
 */
#include "settings_test_scenes.h"

#include <charconv>
#include <optional>

#include "engine/ui/scroll_view.h"
#include "flow/scene_manager.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "screens/about.h"
#include "screens/options.h"
#include "screens/stats.h"

namespace {

struct Name {
  std::string screen;
  std::optional<int> page;
  std::optional<int> theme;
};

// Both limits are included. Empty text, trailing characters as in 3x and numbers too large for int
// all give nullopt.
std::optional<int> bounded(const std::string& text, int low, int high) {
  int n = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, n);
  if (text.empty() || error != std::errc() || stop != end || n < low || n > high) {
    return std::nullopt;
  }
  return n;
}

// "options-2-4" -> options, page 2, theme 4; "stats-top" -> stats-top; "about-1" -> about, theme 1.
std::optional<Name> parse(const std::string& name) {
  for (const std::string screen : {"options", "stats-top", "stats-bottom", "about"}) {
    if (name.rfind(screen, 0) != 0) continue;
    std::string rest = name.substr(screen.size());
    Name parsed{screen, std::nullopt, std::nullopt};
    if (screen == "options") {
      if (rest.size() < 2 || rest[0] != '-') return std::nullopt;
      const std::size_t dash = rest.find('-', 1);
      // For "-2-4" the second dash is at 2, so one character, "2", is the page and "-4" is left
      // for the theme. Without a second dash everything after the first is the page.
      parsed.page = bounded(rest.substr(1, dash == std::string::npos ? dash : dash - 1), 1, 5);
      if (!parsed.page) return std::nullopt;
      rest = dash == std::string::npos ? "" : rest.substr(dash);
    }
    if (rest.empty()) return parsed;
    if (rest[0] != '-') return std::nullopt;
    parsed.theme = bounded(rest.substr(1), 0, 100);
    if (!parsed.theme) return std::nullopt;
    return parsed;
  }
  return std::nullopt;
}

MyLayer* build(const Name& name) {
  if (name.screen == "options") {
    OptionsScreen* options = OptionsScreen::create();
    // parse never returns options without a page, so the dereference holds. Pages count from 1 in
    // the name and from 0 in the screen.
    if (options) options->set_page(*name.page - 1);
    return options;
  }
  if (name.screen == "about") return About::create();
  Stats* stats = Stats::create();
  if (stats && name.screen == "stats-bottom") {
    stats->get_stats_view()->jumpToBottom();
    stats->get_achievement_view()->jumpToBottom();
  }
  return stats;
}

}  // namespace

DesktopApplication::SceneFactory settingsTestSceneFactory(const std::string& name) {
  std::optional<Name> parsed = parse(name);
  if (!parsed) return {};
  return [screen = *parsed]() -> engine::Scene* {
    // Shown in the theme as a player who picked it sees it, the selector included.
    if (screen.theme) {
      // Storing and applying both come before build, so the screen is created with the theme
      // already in place.
      PreferenceManager::get_instance()->set_preference<int>("Theme", *screen.theme);
      AssetManager::get_instance()->apply_theme(*screen.theme);
    }
    MyLayer* layer = build(screen);
    return layer ? SceneManager::create_scene(layer) : nullptr;
  };
}
