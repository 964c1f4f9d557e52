#include "engine/render/renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/render/render_log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_page.h"

namespace engine {

Renderer::Renderer(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      designWidth_(static_cast<float>(width_)),
      designHeight_(static_cast<float>(height_)) {
  updateView();
  recomputeClipBounds();
}

Renderer::~Renderer() = default;

Quad* Renderer::QuadBuffer::grow(std::size_t count) {
  if (size + count > capacity) {
    std::size_t next = std::max<std::size_t>(capacity * 2, size + count);
    next = std::max<std::size_t>(next, 256);
    std::unique_ptr<Quad[]> bigger(new Quad[next]);
    if (size > 0) std::memcpy(bigger.get(), data.get(), size * sizeof(Quad));
    data = std::move(bigger);
    capacity = next;
  }
  Quad* out = data.get() + size;
  size += count;
  return out;
}

void Renderer::beginFrame() {
  frame_.quads.size = 0;
  frame_.commands.clear();
  std::memcpy(frame_.clear, clearColor_, sizeof clearColor_);
  clipStack_.clear();
  recomputeClipBounds();
}

void Renderer::endFrame() {
  lastStats_.quads = static_cast<int>(frame_.quads.size);
  lastStats_.drawCalls = 0;
  for (const Command& command : frame_.commands) {
    if (!command.isClip && command.quadCount > 0) ++lastStats_.drawCalls;
  }
}

bool Renderer::saveScreenshot(const std::string& pngPath) { return replayToPng(pngPath); }

namespace {

std::uint64_t pageVersion(const Renderer::Command& command) {
  return command.page ? command.page->getVersion() : 0;
}

bool sameCommand(const Renderer::Command& a, const Renderer::Command& b) {
  return a.page == b.page && a.firstQuad == b.firstQuad && a.quadCount == b.quadCount &&
         a.isClip == b.isClip && a.clipEnabled == b.clipEnabled && a.clip.x == b.clip.x &&
         a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h;
}

}  // namespace

bool Renderer::matchesKeptFrame() const {
  if (!hasKept_ || std::memcmp(frame_.clear, keptClear_, sizeof keptClear_) != 0) return false;
  if (frame_.quads.size != keptQuads_.size || frame_.commands.size() != keptCommands_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < keptCommands_.size(); ++i) {
    if (!sameCommand(frame_.commands[i], keptCommands_[i]) ||
        pageVersion(frame_.commands[i]) != keptVersions_[i]) {
      return false;
    }
  }
  return frame_.quads.size == 0 ||
         std::memcmp(frame_.quads.data.get(), keptQuads_.data.get(),
                     frame_.quads.size * sizeof(Quad)) == 0;
}

void Renderer::keepFrame() {
  keptQuads_.size = 0;
  if (frame_.quads.size > 0) {
    std::memcpy(keptQuads_.grow(frame_.quads.size), frame_.quads.data.get(),
                frame_.quads.size * sizeof(Quad));
  }
  keptCommands_ = frame_.commands;
  keptVersions_.clear();
  for (const Command& command : keptCommands_) keptVersions_.push_back(pageVersion(command));
  std::memcpy(keptClear_, frame_.clear, sizeof keptClear_);
  hasKept_ = true;
}

void Renderer::setDesignSize(float width, float height) {
  if (width > 0 && height > 0) {
    designWidth_ = width;
    designHeight_ = height;
    updateView();
  }
}

void Renderer::setTargetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  updateView();
  recomputeClipBounds();
}

void Renderer::setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  clearColor_[0] = r;
  clearColor_[1] = g;
  clearColor_[2] = b;
  clearColor_[3] = a;
}

void Renderer::updateView() {
  view_.a = static_cast<float>(width_) / designWidth_;
  view_.b = 0;
  view_.c = 0;
  view_.d = -static_cast<float>(height_) / designHeight_;
  view_.tx = 0;
  view_.ty = static_cast<float>(height_);
}

Quad* Renderer::allocateQuads(const std::shared_ptr<TexturePage>& page, int count) {
  if (count <= 0) return nullptr;
  if (frame_.commands.empty() || frame_.commands.back().isClip ||
      frame_.commands.back().page != page) {
    Command command;
    command.page = page;
    command.firstQuad = static_cast<int>(frame_.quads.size);
    frame_.commands.push_back(std::move(command));
  }
  frame_.commands.back().quadCount += count;
  return frame_.quads.grow(static_cast<std::size_t>(count));
}

void Renderer::drawQuads(const std::shared_ptr<TexturePage>& page, const Quad* quads, int count) {
  if (Quad* out = allocateQuads(page, count)) {
    std::memcpy(out, quads, static_cast<std::size_t>(count) * sizeof(Quad));
  }
}

void Renderer::pushClip(float worldX, float worldY, float worldWidth, float worldHeight) {
  // Corners in pixels; the view may flip y, so take the min and max of both.
  float x0 = view_.a * worldX + view_.c * worldY + view_.tx;
  float y0 = view_.b * worldX + view_.d * worldY + view_.ty;
  float x1 = view_.a * (worldX + worldWidth) + view_.c * (worldY + worldHeight) + view_.tx;
  float y1 = view_.b * (worldX + worldWidth) + view_.d * (worldY + worldHeight) + view_.ty;
  PixelRect rect;
  rect.x = static_cast<int>(std::min(x0, x1) + 0.5f);
  rect.y = static_cast<int>(std::min(y0, y1) + 0.5f);
  int right = static_cast<int>(std::max(x0, x1) + 0.5f);
  int bottom = static_cast<int>(std::max(y0, y1) + 0.5f);
  if (!clipStack_.empty()) {
    const PixelRect& outer = clipStack_.back();
    rect.x = std::max(rect.x, outer.x);
    rect.y = std::max(rect.y, outer.y);
    right = std::min(right, outer.x + outer.w);
    bottom = std::min(bottom, outer.y + outer.h);
  }
  rect.w = std::max(0, right - rect.x);
  rect.h = std::max(0, bottom - rect.y);
  clipStack_.push_back(rect);
  Command command;
  command.isClip = true;
  command.clipEnabled = true;
  command.clip = rect;
  frame_.commands.push_back(std::move(command));
  recomputeClipBounds();
}

void Renderer::popClip() {
  if (clipStack_.empty()) {
    renderLog("Renderer::popClip without a matching pushClip");
    return;
  }
  clipStack_.pop_back();
  Command command;
  command.isClip = true;
  command.clipEnabled = !clipStack_.empty();
  if (command.clipEnabled) command.clip = clipStack_.back();
  frame_.commands.push_back(std::move(command));
  recomputeClipBounds();
}

void Renderer::recomputeClipBounds() {
  if (clipStack_.empty()) {
    clipMinX_ = 0;
    clipMinY_ = 0;
    clipMaxX_ = static_cast<float>(width_);
    clipMaxY_ = static_cast<float>(height_);
  } else {
    const PixelRect& r = clipStack_.back();
    clipMinX_ = static_cast<float>(r.x);
    clipMinY_ = static_cast<float>(r.y);
    clipMaxX_ = static_cast<float>(r.x + r.w);
    clipMaxY_ = static_cast<float>(r.y + r.h);
  }
}

bool Renderer::replayToPng(const std::string& pngPath) const {
  std::unique_ptr<SdlRenderer> target = SdlRenderer::createOffscreen(width_, height_);
  if (!target) return false;
  target->submit(frame_);
  return target->saveScreenshot(pngPath);
}

}  // namespace engine
