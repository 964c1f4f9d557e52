#pragma once

namespace engine {
class Scene;
}

// Connects the progression rules to the running screen and the mode table and the board and the
// score to the game's managers, and readies the presentation (themes, sounds, the stored volumes)
// that every screen needs. Called once at start-up, before the first screen is built.
void install_game_hooks();

// Going to the background pauses a running game (its timer stops, it takes no touches); coming
// back resumes it. Other screens only stop with the frame loop.
void pause_running_game();
void resume_running_game();

// The scene of a game of the mode, started straight from the command line: the saved game when
// it is a game of that mode, else a new game. Null when the mode has no level in this build.
engine::Scene* create_mode_scene(int mode);
