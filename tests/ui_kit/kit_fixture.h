#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/input/event.h"
#include "support/temp_folder.h"

class MyLayer;
namespace engine {
class Scene;
}

// A headless director on the shipped assets, an empty writable folder (so every setting is at
// its default) and a screen running in a scene, the way every screen of the game is shown.
class KitFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Window size of the run; layer sizes in the tests follow the 1080 x 1920 reference.
  virtual engine::Size window() const { return engine::Size(1080, 1920); }
  // Starts a fresh screen in its own scene and lets it enter.
  MyLayer* show_screen(bool info_bar_requested = false);
  void frames(int n = 1);
  void seconds(float s);
  void touch(engine::TouchPhase phase, const engine::Vec2& point);
  void tap(const engine::Vec2& point);
  // The centre of a node's drawn box in window coordinates.
  static engine::Vec2 centre_of(const engine::Node* node);

  std::unique_ptr<test_support::TempFolder> folder_;
  std::filesystem::path writable;
  engine::Scene* scene = nullptr;
  MyLayer* layer = nullptr;
};
