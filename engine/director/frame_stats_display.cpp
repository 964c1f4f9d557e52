/*
 * Measures frames in real time and draws the results as text over a dark backing in the window's
 * corner. The director calls frameBegan at the start of a frame, collect before the scene is
 * visited, frameEnded after the visit and draw last, so the milliseconds leave out the cost of
 * drawing the readout itself. Each step leaves its results in numbers_, which text() formats and
 * draw() puts on screen.
 */
#include "engine/director/frame_stats_display.h"

#include <cstdio>
#include <utility>

#include "engine/core/label.h"
#include "engine/core/layer_color.h"
#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Frames per second follow a running average of the time between frames, so the number can be
// read rather than flicker; a tenth of each new interval goes in.
constexpr double kAverageWeight = 0.1;

}  // namespace

FrameStatsDisplay::FrameStatsDisplay(std::string fontFile) : fontFile_(std::move(fontFile)) {}

FrameStatsDisplay::~FrameStatsDisplay() = default;

void FrameStatsDisplay::frameBegan() {
  const TimePoint now = std::chrono::steady_clock::now();
  if (started_) {
    const double interval = std::chrono::duration<double>(now - frameStart_).count();
    // The first interval is taken whole, so the average does not climb from zero. After that an
    // average of 0.020 s and a slow interval of 0.100 s give 0.028 s, about 36 fps.
    averageInterval_ = averageInterval_ > 0
                           ? averageInterval_ + kAverageWeight * (interval - averageInterval_)
                           : interval;
    if (averageInterval_ > 0) numbers_.fps = static_cast<float>(1.0 / averageInterval_);
  }
  started_ = true;
  frameStart_ = now;
}

void FrameStatsDisplay::frameEnded() {
  const auto work = std::chrono::steady_clock::now() - frameStart_;
  numbers_.frameMilliseconds =
      static_cast<float>(std::chrono::duration<double, std::milli>(work).count());
}

void FrameStatsDisplay::collect(const FrameStats& lastFrame, const Node* runningScene) {
  numbers_.drawCalls = lastFrame.drawCalls;
  numbers_.nodes = runningScene ? countVisibleNodes(runningScene) : 0;
}

int FrameStatsDisplay::countVisibleNodes(const Node* root) {
  if (!root || !root->isVisible()) return 0;
  int count = 1;
  for (const Node* child : root->getChildren()) count += countVisibleNodes(child);
  return count;
}

std::string FrameStatsDisplay::text() const {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.1f fps\n%.2f ms\n%d draw calls\n%d nodes",
                static_cast<double>(numbers_.fps), static_cast<double>(numbers_.frameMilliseconds),
                numbers_.drawCalls, numbers_.nodes);
  return buffer;
}

// The label and backing are kept between frames and made again only when the window height
// changes, because the font size is derived from it. If either cannot be made both are dropped,
// and the next draw tries again.
bool FrameStatsDisplay::build(float windowHeight) {
  if (label_ && builtForHeight_ == windowHeight) return true;
  label_ = Label::createWithTTF(text(), fontFile_, windowHeight * 0.018f);
  backing_ = LayerColor::create(Color4B(0, 0, 0, 170));
  if (!label_ || !backing_) {
    label_ = nullptr;
    backing_ = nullptr;
    return false;
  }
  label_->setAnchorPoint(Vec2::ZERO);
  label_->setTextColor(Color4B(255, 255, 255, 255));
  builtForHeight_ = windowHeight;
  return true;
}

void FrameStatsDisplay::draw(Renderer& renderer, float windowHeight) {
  // A missing font leaves the readout out; the game itself is unaffected.
  if (!build(windowHeight)) return;
  // The text is set before the size is read, so the backing fits this frame's numbers.
  label_->setString(text());
  const float margin = windowHeight * 0.006f;
  const Size text = label_->getContentSize();
  backing_->setContentSize(Size(text.width + 2 * margin, text.height + 2 * margin));
  backing_->setPosition(Vec2::ZERO);
  label_->setPosition(Vec2(margin, margin));
  backing_->visit(renderer, AffineTransform::IDENTITY);
  label_->visit(renderer, AffineTransform::IDENTITY);
}

}  // namespace engine
