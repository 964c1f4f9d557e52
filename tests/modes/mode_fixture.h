#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/core/layer.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "level_board.h"
#include "modes/level_factory.h"
#include "persistence/preference_manager.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"
#include "support/headless_director.h"
#include "support/headless_game.h"

// Games of the modes on a headless director, started the way the game starts them: the shipped
// assets, the start-up hooks, a throwaway writable folder (a fresh player, no saved game) and a
// pinned clock, so boards are the same on every run. A finished game's result is collected in
// `game_overs` instead of opening a game-over screen.
class ModeFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = test_support::kFrame;

  void SetUp() override {
    SceneManager::set_game_over_handler([this](int mode, const Score& score) {
      game_overs.push_back({mode, score});
    });
  }

  void TearDown() override {
    level = nullptr;
    engine::Director::destroyInstance();
    SceneManager::set_game_over_handler(nullptr);
    LevelHooks::reset();
    ProgressHooks::reset();
    AchievementManager::destroy_instance();
    PreferenceManager::destroy_instance();
  }

  // A new game of the mode, in place of the running screen as the game starts one; `level`
  // holds it.
  Level* start(int mode, const LevelData& data = LevelData(),
               const LevelBools& bools = LevelBools()) {
    EXPECT_TRUE(SceneManager::level_scene(mode, data, bools));
    step(1);
    level = running();
    return running();
  }

  // A plain screen at the bottom of the stack, for games pushed over it.
  engine::Layer* start_base() {
    engine::Layer* base = engine::Layer::create();
    SceneManager::change_scene(base);
    step(1);
    return base;
  }

  static Level* running() { return SceneManager::get_running_level(); }

  static std::vector<std::string> board(const Level& level) { return level_board::rows(level); }
  // The running level's visible rows, top row first.
  static std::vector<std::string> board() { return level_board::rows(*running()); }
  // The running level's types, visible rows top row first, then the reservoir's; left out, the
  // reservoir gets a pattern no line can form in.
  static void set_board(const std::vector<std::string>& visible_top_down,
                        const std::vector<std::string>& reservoir_top_down = {}) {
    level_board::set_board(*running(), visible_top_down, reservoir_top_down);
  }

  // The centre of a cell of the running level's board, where a finger would touch it.
  static engine::Vec2 cell(int row, int column) {
    return level_board::cell_centre(*running(), row, column);
  }
  // A finger down at `from`, moved to `to` a frame later and lifted there a frame after that.
  static void touch(engine::Vec2 from, engine::Vec2 to) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::TouchPhase::Began, from);
    step(1);
    dispatcher->dispatchTouch(engine::TouchPhase::Moved, to);
    step(1);
    dispatcher->dispatchTouch(engine::TouchPhase::Ended, to);
    step(1);
  }
  static void swap(int r1, int c1, int r2, int c2) { touch(cell(r1, c1), cell(r2, c2)); }
  static void tap(int r, int c) { touch(cell(r, c), cell(r, c)); }
  // Frames until the running level's move has played out (or a limit of game time has passed),
  // and one more.
  static void settle(float limit_seconds = 20.0f) {
    for (int i = 0; i < limit_seconds * 60; ++i) {
      Level* playing = running();
      if (!playing || playing->is_move_finished()) break;
      step(1);
    }
    step(1);
  }

  static void step(int frames) { test_support::step(frames); }
  static void wait(float seconds) { test_support::wait(seconds); }

  static bool unlocked(const std::string& id) { return test_support::unlocked(id); }

  struct GameOver {
    int mode;
    Score score;
  };
  // The whole game, started before SetUp; its folder goes with the fixture.
  test_support::HeadlessGame game{"tumbrix-modes"};
  std::vector<GameOver> game_overs;
  // The game the case is looking at: the last one start() began, or one the case sets.
  engine::RefPtr<Level> level;
};
