/*
 * Maps a test scene's name to a factory that builds a game-over screen from a fixed score, without
 * a game being played.
 */
#include "screen_test_scenes.h"

#include "flow/scene_manager.h"
#include "progress/user_manager.h"
#include "screens/game_over.h"

namespace {

engine::Scene* gameOverScene(int mode, const Score& score) {
  GameOver* screen = GameOver::create(mode, score);
  return screen ? SceneManager::create_scene(screen) : nullptr;
}

engine::Scene* levelUpScene() {
  UserManager::set_level(4);
  UserManager::reset_exp();
  // The sum covers levels 4 and 5 with 3 to spare, and is added after the level is set and the
  // experience reset.
  UserManager::add_exp(UserManager::calculate_exp_from_level(4) +
                       UserManager::calculate_exp_from_level(5) + 3);
  return gameOverScene(6, Score{48'250, 40'100, 31, 260});
}

}  // namespace

DesktopApplication::SceneFactory screenTestSceneFactory(const std::string& name) {
  if (name == "game-over-championship") {
    return [] { return gameOverScene(2, Score{5'000'000, 4'200'000, 10, 900}); };
  }
  if (name == "game-over-level-up") return levelUpScene;
  return {};
}
