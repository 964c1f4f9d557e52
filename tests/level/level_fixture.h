#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "flow/scene_manager.h"
#include "headless_game.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "persistence/preference_manager.h"
#include "progress/achievement_manager.h"

// A level of the game on a headless director: the shipped assets, a throwaway writable folder
// and a pinned clock, so every case starts from a fresh player with no saved game.
class LevelFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = headless_game::kFrame;

  void SetUp() override { writable = headless_game::set_up("tumbrix-level"); }

  void TearDown() override {
    level = nullptr;
    engine::Director::destroyInstance();
    SceneManager::set_game_over_handler(nullptr);
    // Cases that loop over a table start each row as a fresh player.
    AchievementManager::destroy_instance();
    PreferenceManager::destroy_instance();
    headless_game::remove_folder(writable);
  }

  // A new game of the mode, running in its scene.
  Level* start(int mode, LevelData data = LevelData(), LevelBools bools = LevelBools()) {
    Level* built = LevelFactory::create_level(mode, data, bools);
    if (!built) return nullptr;
    run(built);
    return built;
  }

  void run(Level* built) {
    level = built;
    engine::Director::getInstance()->runWithScene(SceneManager::create_scene(built));
    step(1);
  }

  // Sets the types of the board, visible rows top row first, then the reservoir's rows top row
  // first (a repeating pattern of four types no line can form in when left out).
  void set_board(const std::vector<std::string>& visible_top_down,
                 std::vector<std::string> reservoir_top_down = {}) {
    PlayingField* field = level->get_field();
    const int rows = field->rows;
    for (int r = 0; r < field->total_rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        int type = 'e' + (r + 2 * c) % 4;
        if (r<rows&& static_cast<int>(visible_top_down.size())> rows - 1 - r) {
          type = visible_top_down[rows - 1 - r][c];
        } else if (r >= rows && !reservoir_top_down.empty()) {
          type = reservoir_top_down[field->total_rows - 1 - r][c];
        }
        field->items[r][c]->change_type(type);
      }
    }
  }

  std::vector<std::string> board() const { return headless_game::board_rows(*level); }

  // The centre of a cell in window coordinates.
  engine::Vec2 cell(int row, int column) const {
    return headless_game::cell_centre(*level, row, column);
  }

  static engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
  }
  void touch(engine::Vec2 from, engine::Vec2 to) {
    dispatcher().dispatchTouch(engine::TouchPhase::Began, from);
    step(1);
    dispatcher().dispatchTouch(engine::TouchPhase::Moved, to);
    step(1);
    dispatcher().dispatchTouch(engine::TouchPhase::Ended, to);
    step(1);
  }
  void swap(int r1, int c1, int r2, int c2) { touch(cell(r1, c1), cell(r2, c2)); }
  void tap(int r, int c) { touch(cell(r, c), cell(r, c)); }

  static void step(int frames) { headless_game::step(frames); }
  static void wait(float seconds) { headless_game::wait(seconds); }
  // Plays frames until the running move has settled (or a limit of game time has passed).
  void settle(float limit = 20.0f) {
    for (int i = 0; i < limit * 60 && !level->is_move_finished(); ++i) step(1);
    step(1);
  }

  static bool unlocked(const std::string& id) { return headless_game::unlocked(id); }

  std::filesystem::path writable;
  engine::RefPtr<Level> level;
};
