#pragma once

#include <chrono>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class Label;
class LayerColor;
class Node;
class Renderer;
struct FrameStats;

// The developer's corner readout: frames per second, the time one frame's work took, the draw
// calls of the last finished frame and the nodes the running scene draws. It lives outside the
// scene graph so it is drawn over every screen and never counts itself as a node of the game.
class FrameStatsDisplay {
 public:
  struct Numbers {
    float fps = 0;
    float frameMilliseconds = 0;
    int drawCalls = 0;
    int nodes = 0;
  };

  explicit FrameStatsDisplay(std::string fontFile);
  ~FrameStatsDisplay();
  FrameStatsDisplay(const FrameStatsDisplay&) = delete;
  FrameStatsDisplay& operator=(const FrameStatsDisplay&) = delete;

  // One frame's work began and ended (real time, not game time: a pinned clock must not hide a
  // slow frame).
  void frameBegan();
  void frameEnded();
  // Takes the counters of the last finished frame and the scene being shown.
  void collect(const FrameStats& lastFrame, const Node* runningScene);
  // Draws the readout into the bottom-left corner of a window of the given height.
  void draw(Renderer& renderer, float windowHeight);

  const Numbers& numbers() const { return numbers_; }
  std::string text() const;

  // Visible nodes of a tree, the root included: what a frame visits.
  static int countVisibleNodes(const Node* root);

 private:
  bool build(float windowHeight);

  using TimePoint = std::chrono::steady_clock::time_point;
  std::string fontFile_;
  RefPtr<Label> label_;
  RefPtr<LayerColor> backing_;
  float builtForHeight_ = 0;
  Numbers numbers_;
  TimePoint frameStart_{};
  double averageInterval_ = 0;
  bool started_ = false;
};

}  // namespace engine
