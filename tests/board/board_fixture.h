#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/board_services.h"
#include "board/playing_field.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"

// A board in a running scene on a headless director, with a known layout. Block pictures are one
// small square picture written for the test, so the rules do not depend on the game's assets;
// sounds and achievements are recorded instead of played.
class BoardFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    // One picture per test process: the cases of a suite run side by side.
    picture = (std::filesystem::path(TUMBRIX_BINARY_DIR) /
               ("board_test_block_" + std::to_string(::getpid()) + ".bmp"))
                  .string();
    write_square_bmp(picture, 20);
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
    std::filesystem::remove(picture);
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
    if (reservoir_top_down.empty()) {
      for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) row += static_cast<char>('a' + (r + 2 * c) % 4);
        reservoir_top_down.push_back(row);
      }
    }
    std::string layout;
    for (int r = rows - 1; r >= 0; --r) layout += visible_top_down[r];
    for (int r = rows - 1; r >= 0; --r) layout += reservoir_top_down[r];
    for (char& ch : layout) {
      if (ch == '.') ch = '\0';
    }
    make_empty(columns, rows);
    static_cast<BlockVector&>(*field) = BlockVector(columns, rows, layout);
    field->determine_block_side();
    field->init_blocks();
    field->reset_opacity();
    return field.get();
  }

  // The visible board, top row first, '.' for an empty cell.
  std::vector<std::string> board() const { return rows_of(0, field->rows); }
  std::vector<std::string> reservoir() const { return rows_of(field->rows, field->total_rows); }

  // Inactive blocks of the visible rows marked with '*', the rest as their types.
  std::vector<std::string> marks() const {
    std::vector<std::string> out;
    for (int r = field->rows - 1; r >= 0; --r) {
      std::string row;
      for (Block* block : field->items[r]) {
        row += block->is_inactive() ? '*' : block->type == 0 ? '.' : char(block->type);
      }
      out.push_back(row);
    }
    return out;
  }

  static void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
  }
  static void wait(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f) + 1); }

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
  std::vector<std::string> rows_of(int from, int to) const {
    std::vector<std::string> out;
    for (int r = to - 1; r >= from; --r) {
      std::string row;
      for (Block* block : field->items[r]) row += block->type == 0 ? '.' : char(block->type);
      out.push_back(row);
    }
    return out;
  }

  static void write_square_bmp(const std::string& path, int side) {
    const int row_bytes = (side * 3 + 3) / 4 * 4;
    const uint32_t data_size = row_bytes * side;
    const uint32_t file_size = 54 + data_size;
    std::vector<unsigned char> bytes(file_size, 0);
    auto put32 = [&](int at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, file_size);
    put32(10, 54);
    put32(14, 40);
    put32(18, side);
    put32(22, side);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, data_size);
    for (uint32_t i = 54; i < file_size; ++i) bytes[i] = 0x80;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  std::string picture;
};
