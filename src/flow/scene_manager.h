#pragma once

#include <functional>

#include "level/level_data.h"
#include "scoring/score.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class Level;

// The one place that switches screens. Every screen is a layer alone in an engine scene, at z
// order -5 with tag 1; the director holds the stack, this namespace holds no state of its own
// apart from the hand-over to the game-over screen.
namespace SceneManager {

constexpr int layerTag = 1;
constexpr int layerZOrder = -5;

engine::Scene* create_scene(engine::Node* layer);
void change_to_scene(engine::Scene* scene);
void push_to_scene(engine::Scene* scene);
void change_scene(engine::Node* layer);
void push_scene(engine::Node* layer);

engine::Scene* get_running_scene();
// The child with the screen tag of the running scene, or null.
engine::Node* get_running_layer();
Level* get_running_level();
bool mode_is_running(int mode);

// A new game of the mode replaces the running screen; false when the mode has no level.
bool level_scene(int mode, const LevelData& data, const LevelBools& bools);
// The saved game, pushed over the running screen; false (and the save deleted) when it cannot
// be restored.
bool level_scene_load();
// The back action of every screen.
void previous_scene();

// The finished game's result goes to the game-over screen. Until that screen exists the result is
// handed to this function; by default the finished game's save is deleted and the faded board
// stays on screen.
using GameOverHandler = std::function<void(int mode, const Score& score)>;
void set_game_over_handler(GameOverHandler handler);
void game_over_scene(int mode, const Score& score);

}  // namespace SceneManager
