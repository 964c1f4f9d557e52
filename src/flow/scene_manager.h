#pragma once

#include <functional>

#include "level/level_data.h"
#include "scoring/score.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class Level;
class MyLayer;

// The one place that switches screens. Every screen is a layer alone in an engine scene, at z
// order -5 with tag 1; the director holds the stack, so this namespace keeps no screen state of
// its own beyond the hand-over of a finished game's result.
namespace SceneManager {

constexpr int layerTag = 1;
constexpr int layerZOrder = -5;

// Points the progression rules, the screen kit's back, push and change, and the level's exits
// (its game over, the end of a demo, a save that failed) at the running screen and this stack.
// Called once at start-up.
void install_hooks();

// The loading screen starts the director; without one the main menu does. False when neither
// screen is in the game.
bool first_scene();
// The main menu replaces the running screen; a player who never finished the tutorial gets it
// over the menu at once (when the game has one).
bool main_menu_scene();
// A new main menu in place of every screen, as the game-over screen's "Main Menu" leads back:
// the menu is the bottom of the stack again.
bool return_to_main_menu();
// The tutorial over the running screen; false when the game has no tutorial.
bool tutorial_scene();
// The store over the running screen, flipping in. A game-over screen under it is only left for
// a while and does not record its game again.
bool store_scene_popup();

engine::Scene* create_scene(engine::Node* layer);
// The director's first scene when nothing runs yet, so start-up and later switches share one way.
void change_to_scene(engine::Scene* scene);
void push_to_scene(engine::Scene* scene);
void change_scene(engine::Node* layer);
void push_scene(engine::Node* layer);

engine::Scene* get_running_scene();
// The child with the screen tag of the running scene, or null.
engine::Node* get_running_layer();
// The running layer when it is a screen of the game (or a level), else null.
MyLayer* get_running_my_layer();
Level* get_running_level();
bool mode_is_running(int mode);

// A new game of the mode with the given parameters replaces the running screen; false when the
// mode has no level.
bool level_scene(int mode, const LevelData& data, const LevelBools& bools);
// A new game of the mode with the parameters every mode starts from.
bool level_scene(int mode);
// The saved game, pushed over the running screen. When it cannot be restored it is deleted, the
// running screen (when it is a refreshable one, the menu that offered it) shows "Save Game
// corrupted!" for a few seconds and rebuilds itself, and the answer is false.
bool level_scene_load();
// The saved game continued with bought moves, in place of the running screen.
bool level_scene_revive();
// A level of the mode that plays unattended for a while and then returns; false when the mode
// has no level. The custom game's demo first opens its set-up screen in demo form.
bool mode_demo(int mode);
// A Custom game with the given rules that plays unattended, in place of the set-up screen.
bool custom_demo(const LevelData& data, const LevelBools& bools);
// Freeplay in the given theme, as the theme store's try button shows it.
bool theme_demo(int theme);
// The back action of every screen. A finished game (not a demo) left before its game-over screen
// shows is recorded first, once. The bottom screen stays: there is nothing behind it.
void previous_scene();

// The finished game's result goes to the game-over screen, which slides in from below. A level
// whose result was already taken (recorded by a back action, or handed over before), or a call
// when no level runs, gets nothing: a late call neither records twice nor replaces the screen
// the player went back to.
// Tests may take the result with a handler instead; without a handler and without a game-over
// screen the finished game's save is deleted, so a restart cannot resume a game that is over.
using GameOverHandler = std::function<void(int mode, const Score& score)>;
void set_game_over_handler(GameOverHandler handler);
void game_over_scene(int mode, const Score& score);

}  // namespace SceneManager
