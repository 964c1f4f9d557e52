#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/board_services.h"
#include "board/playing_field.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "level_board.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/presentation_hooks.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "scoring/scoring_services.h"
#include "support/full_disk.h"
#include "support/game_files.h"
#include "support/headless_director.h"
#include "support/temp_folder.h"
#include "ui_kit/screen_hooks.h"
#include "ui_kit/screen_kit_hooks.h"

// The simplest mode that plays the whole move cycle: a budget of swaps that each swap spends and
// combos refill, and the game's end when none is left. The modes proper are tested with the modes.
class CountedLevel : public Level {
 public:
  CountedLevel(const LevelData& data, const LevelBools& bools) : Level(data, bools) {
    this->bools.swap_limit = true;
  }
  void reward_swaps() override { calculator.add_moves(); }
  bool game_over_check() override { return calculator.swaps_left <= 0; }
};

// The board's and the score's services on the player's profile, the theme's pictures and the
// audio front, as the game connects them at start-up (which sits above the level).
inline void connect_board_and_score_to_the_managers() {
  BoardServices& board = BoardServices::get();
  board.block_sprite = [](int type) { return BLOCK_SPRITE(type); };
  board.sprite = [](const std::string& key) { return SM(key); };
  board.play_sound = [](const std::string& key) { AudioManager::play_sound(key); };
  board.forbid_same_type_swaps = [] {
    return PreferenceManager::get_instance()->get_preference<bool>("ForbidSameTypeSwaps");
  };
  board.unlock_achievement = [](const std::string& id) {
    AchievementManager::get_instance()->unlock(id);
  };
  board.add_currency = [](int coins) { StoreManager::get_instance()->add_currency(coins); };
  board.count_black_hole = [] { UserManager::increment_blackhole_count(); };
  ScoringServices& score = ScoringServices::get();
  score.user_multiplier = [] { return UserManager::get_multiplier(); };
  score.starting_swaps = [] { return UserManager::get_starting_swaps(); };
  score.unlock_achievement = [](const std::string& id) {
    AchievementManager::get_instance()->unlock(id);
  };
}

// A level of the game on a headless director: the shipped assets, a throwaway writable folder
// and a pinned clock, so every case starts from a fresh player with no saved game. The level
// stands alone: below it the managers are connected, nothing above it is, and its exits are what
// a case sets in LevelHooks.
class LevelFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = test_support::kFrame;

  // Which rules the level under test plays by.
  enum class Rules {
    counted,  // CountedLevel: swaps counted, combos pay swaps, the last swap ends the game
    free,     // the level base alone: nothing counted, no end
  };

  void SetUp() override {
    ASSERT_TRUE(test_support::use_writable_folder(writable));
    test_support::use_shipped_assets();
    test_support::pin_clock(test_support::kHeadlessGameNs);
    test_support::set_window();
    connect_board_and_score_to_the_managers();
    install_presentation_hooks();
    install_screen_kit_hooks();
    AssetManager::get_instance();
    AudioManager::init();
  }

  void TearDown() override {
    level = nullptr;
    engine::Director::destroyInstance();
    LevelHooks::reset();
    BoardServices::reset();
    ScoringServices::reset();
    AchievementManager::destroy_instance();
    PreferenceManager::destroy_instance();
  }

  // A new game under the rules, running in its scene.
  Level* start(Rules rules = Rules::counted, LevelData data = LevelData(),
               LevelBools bools = LevelBools()) {
    data.mode = rules == Rules::counted ? 1 : 7;
    Level* built = rules == Rules::counted ? new CountedLevel(data, bools) : new Level(data, bools);
    built = engine::autoreleaseIfInitialised(built, built->init());
    if (!built) return nullptr;
    run(built);
    return built;
  }

  void run(Level* built) {
    level = built;
    engine::Director::getInstance()->runWithScene(ScreenHooks::wrap(built));
    step(1);
  }

  // The board's types, visible rows top row first, then the reservoir's (see level_board).
  void set_board(const std::vector<std::string>& visible_top_down,
                 const std::vector<std::string>& reservoir_top_down = {}) {
    level_board::set_board(*level, visible_top_down, reservoir_top_down);
  }

  std::vector<std::string> board() const { return level_board::rows(*level); }

  // The centre of a cell in window coordinates.
  engine::Vec2 cell(int row, int column) const {
    return level_board::cell_centre(*level, row, column);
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

  static void step(int frames) { test_support::step(frames); }
  static void wait(float seconds) { test_support::wait(seconds); }
  // Plays frames until the running move has settled (or a limit of game time has passed).
  void settle(float limit = 20.0f) {
    for (int i = 0; i < limit * 60 && !level->is_move_finished(); ++i) step(1);
    step(1);
  }

  static bool unlocked(const std::string& id) {
    return AchievementManager::get_instance()->check_achievement(id);
  }

  test_support::TempFolder writable{"tumbrix-level"};
  engine::RefPtr<Level> level;
};
