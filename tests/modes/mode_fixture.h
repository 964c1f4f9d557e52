#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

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
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "flow/game_start.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "progress/achievement_manager.h"
#include "progress/progress_hooks.h"

// Games of the modes on a headless director, started the way the game starts them: the shipped
// assets, the start-up hooks, a throwaway writable folder (a fresh player, no saved game) and a
// pinned clock, so boards are the same on every run.
class ModeFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tumbrix-modes-XXXXXX").string();
    writable = mkdtemp(pattern.data());
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(writable.string() + "/");
    files.setResourceRoot(TUMBRIX_ASSETS_DIR "/");
    files.setSearchPaths({TUMBRIX_ASSETS_DIR "/"});
    engine::Clock::pin(1'700'000'000'000'000'000LL);
    engine::Director::getInstance()->setWindowSize(engine::Size(432, 768));
    install_game_hooks();
    SceneManager::set_game_over_handler([this](int mode, const Score& score) {
      game_overs.push_back({mode, score});
    });
  }

  void TearDown() override {
    engine::Director::destroyInstance();
    SceneManager::set_game_over_handler(nullptr);
    ProgressHooks::reset();
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
  }

  // A new game of the mode with the default parameters, running on its own.
  Level* start(int mode) {
    EXPECT_TRUE(SceneManager::level_scene(mode));
    step(1);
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

  static std::vector<std::string> board(const Level& level) {
    const PlayingField* field = level.get_field();
    std::vector<std::string> out;
    for (int r = field->rows - 1; r >= 0; --r) {
      std::string row;
      for (const Block* block : field->items[r]) row += block->type ? char(block->type) : '.';
      out.push_back(row);
    }
    return out;
  }

  // The centre of a cell of the running level's board, where a finger would touch it.
  static engine::Vec2 cell(int row, int column) {
    const float side = Block::spriteDimension;
    return running()->get_field()->convertToWorldSpace(
        engine::Vec2((column + 0.5f) * side, (row + 0.5f) * side));
  }
  static void swap(int r1, int c1, int r2, int c2) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::TouchPhase::Began, cell(r1, c1));
    step(1);
    dispatcher->dispatchTouch(engine::TouchPhase::Moved, cell(r2, c2));
    step(1);
    dispatcher->dispatchTouch(engine::TouchPhase::Ended, cell(r2, c2));
    step(1);
  }
  // Frames until the running level accepts touches again (its move has played out).
  static void settle(float limit_seconds = 20.0f) {
    for (int i = 0; i < limit_seconds * 60; ++i) {
      Level* level = running();
      if (level && level->is_input_enabled() && level->is_move_finished()) return;
      step(1);
    }
  }

  static void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
  }
  static void wait(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  static bool unlocked(const std::string& id) {
    return AchievementManager::get_instance()->check_achievement(id);
  }

  struct GameOver {
    int mode;
    Score score;
  };
  std::vector<GameOver> game_overs;
  std::filesystem::path writable;
};
