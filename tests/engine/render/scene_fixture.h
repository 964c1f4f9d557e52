#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "render_test_util.h"
#include "support/temp_folder.h"

namespace render_test {

// A fresh temporary folder on the search path, fresh caches, and helpers to render a scene
// headless.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const std::string& dir() const { return dir_; }
  void writeSolid(const std::string& name, int w, int h, Rgba color);
  // A bitmap font of solid orange 10 x 16 blocks for 'A' (advance 12) and a space (advance 8).
  void writeBitmapFont(const std::string& fntName, const std::string& pngName);
  // The game's text font.
  static std::string fontPath();
  // Draws the node into a 432 x 768 offscreen picture, writes it to artifacts/ and returns the
  // file's path.
  std::string renderToArtifact(engine::Node* root, const std::string& name);

 private:
  std::unique_ptr<test_support::TempFolder> folder_;
  std::string dir_;
};

}  // namespace render_test
