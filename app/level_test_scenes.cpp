#include "level_test_scenes.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/core/scene.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "options.h"
#include "presentation/asset_manager.h"
#include "screens/custom_preparation.h"

namespace {

// Visible rows, top row first. No line stands on it; the swap's line of five lets "ddd" and then
// "ccc" fall into line.
const std::vector<std::string> kShowcaseBoard = {"ghehef", "fgfgfg", "efefef", "hehehe", "ghghgh",
                                                 "fgfgfh", "gegcce", "fhaddc", "aabaad"};

constexpr uint32_t kShowcaseGeneratorState = 5;

void set_board(PlayingField& field, const std::vector<std::string>& visible_top_down) {
  for (int r = 0; r < field.total_rows; ++r) {
    for (int c = 0; c < field.columns; ++c) {
      // The reservoir gets a pattern no line can form in, so the refills stay calm.
      const int type =
          r < field.rows ? visible_top_down[field.rows - 1 - r][c] : 'e' + (r + 2 * c) % 4;
      field.items[r][c]->change_type(type);
    }
  }
}

engine::Scene* showcase(int theme) {
  AssetManager::get_instance()->apply_theme(theme);
  Level* level = LevelFactory::create_level(1, LevelData(), LevelBools());
  if (!level) return nullptr;
  set_board(*level->get_field(), kShowcaseBoard);
  // A generator state under which the first refill does place the combo's row clear (it lands
  // two times in five), so the picture after the move shows a special block.
  level->get_field()->generator.set_x(kShowcaseGeneratorState);
  return SceneManager::create_scene(level);
}

engine::Scene* custom_setup(int theme) {
  AssetManager::get_instance()->apply_theme(theme);
  CustomPreparation* setup = CustomPreparation::create(false);
  return setup ? SceneManager::create_scene(setup) : nullptr;
}

engine::Scene* tutorial(int theme) {
  AssetManager::get_instance()->apply_theme(theme);
  Level* level = LevelFactory::create_level(0, LevelData(), LevelBools());
  return level ? SceneManager::create_scene(level) : nullptr;
}

// The largest board a custom game allows, in Freeplay: what the measurements of a big still board
// look at.
engine::Scene* big_board(int theme) {
  AssetManager::get_instance()->apply_theme(theme);
  LevelData data;
  data.width = 100;
  data.height = 100;
  Level* level = LevelFactory::create_level(7, data, LevelBools());
  return level ? SceneManager::create_scene(level) : nullptr;
}

// The theme id of "PREFIX" (0) or "PREFIX-ID".
std::optional<int> themeOf(const std::string& name, const std::string& prefix) {
  if (name == prefix) return 0;
  if (name.rfind(prefix + "-", 0) != 0) return std::nullopt;
  auto id = parseInteger(name.substr(prefix.size() + 1));
  if (!id || *id < 0 || *id > 100) return std::nullopt;
  return static_cast<int>(*id);
}

}  // namespace

DesktopApplication::SceneFactory levelTestSceneFactory(const std::string& name) {
  if (auto theme = themeOf(name, "level-showcase")) return [id = *theme] { return showcase(id); };
  if (auto theme = themeOf(name, "custom-setup")) return [id = *theme] { return custom_setup(id); };
  if (auto theme = themeOf(name, "tutorial")) return [id = *theme] { return tutorial(id); };
  if (auto theme = themeOf(name, "big-board")) return [id = *theme] { return big_board(id); };
  return {};
}
