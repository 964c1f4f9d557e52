#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block.h"
#include "board/board_services.h"
#include "board/playing_field.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "support/board_helpers.h"
#include "support/headless_director.h"
#include "support/temp_folder.h"

// A board in a running scene on a headless director, with a known layout. Block pictures are one
// small square picture written for the test, so the rules do not depend on the game's assets;
// sounds and achievements are recorded instead of played.
class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    picture = folder / "block.bmp";
    test_support::write_square_bmp(picture, 20);
    BoardServices& services = BoardServices::get();
    services.block_sprite = [this](int) { return picture; };
    services.sprite = [this](const std::string&) { return picture; };
    services.play_sound = [this](const std::string& key) { sounds.push_back(key); };
    services.forbid_same_type_swaps = [this] { return forbid_same_type; };
    services.unlock_achievement = [this](const std::string& id) { achievements.push_back(id); };
    Block::spriteDimension = 100.0f;
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    step(1);
  }

  void TearDown() override {
    field = nullptr;
    scene = nullptr;
    engine::Director::destroyInstance();
    BoardServices::reset();
  }

  // A board of 100-unit cells at the scene's origin, its grid not yet filled.
  PlayingField* make_empty(int columns, int rows) {
    field = PlayingField::create(columns, rows, engine::Size(100.0f * columns, 100.0f * rows),
                                 SwappingMode::BOTH_DIRECTIONS);
    field->setAnchorPoint(engine::Vec2(0, 0));
    field->setPosition(0, 0);
    scene->addChild(field.get());
    return field.get();
  }

  // A board from its visible rows, written top row first; '.' is an empty cell. The reservoir
  // holds `reservoir` rows in the same notation (top row first), or a repeating a-d pattern.
  PlayingField* make(const std::vector<std::string>& visible_top_down,
                     std::vector<std::string> reservoir_top_down = {}) {
    const int rows = static_cast<int>(visible_top_down.size());
    const int columns = static_cast<int>(visible_top_down[0].size());
    const std::string layout =
        test_support::layout_of(visible_top_down, std::move(reservoir_top_down));
    make_empty(columns, rows);
    static_cast<BlockVector&>(*field) = BlockVector(columns, rows, layout);
    field->determine_block_side();
    field->init_blocks();
    field->reset_opacity();
    return field.get();
  }

  // The visible board, top row first, '.' for an empty cell.
  std::vector<std::string> board() const { return test_support::visible_rows(*field); }
  std::vector<std::string> reservoir() const { return test_support::reservoir_rows(*field); }

  // Inactive blocks of the visible rows marked with '*', the rest as their types.
  std::vector<std::string> marks() const { return test_support::inactive_marks(*field); }

  static void step(int frames) { test_support::step(frames); }
  // One frame past the nearest whole frames, so an action of exactly that length has finished.
  static void wait(float seconds) { step(test_support::frames_in(seconds) + 1); }

  // The centre of a cell in the scene's (and the window's) coordinates.
  static engine::Vec2 cell_centre(int row, int column) {
    return engine::Vec2((column + 0.5f) * Block::spriteDimension,
                        (row + 0.5f) * Block::spriteDimension);
  }

  int number_of_types = 4;
  bool forbid_same_type = false;
  std::vector<std::string> sounds;
  std::vector<std::string> achievements;
  engine::RefPtr<engine::Scene> scene;
  engine::RefPtr<PlayingField> field;

 private:
  test_support::TempFolder folder{"tumbrix-board"};
  std::string picture;
};
