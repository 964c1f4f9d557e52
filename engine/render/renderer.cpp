#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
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

PixelRect quadPixelBounds(const Quad& quad) {
  float minX = quad.v[0].x;
  float maxX = minX;
  float minY = quad.v[0].y;
  float maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, quad.v[i].x);
    maxX = std::max(maxX, quad.v[i].x);
    minY = std::min(minY, quad.v[i].y);
    maxY = std::max(maxY, quad.v[i].y);
  }
  // Far outside any target: keep the integers sane (a quad sent off-screen on purpose).
  constexpr float kFar = 1e6f;
  minX = std::clamp(minX, -kFar, kFar);
  maxX = std::clamp(maxX, -kFar, kFar);
  minY = std::clamp(minY, -kFar, kFar);
  maxY = std::clamp(maxY, -kFar, kFar);
  PixelRect out;
  out.x = static_cast<int>(std::floor(minX)) - 1;
  out.y = static_cast<int>(std::floor(minY)) - 1;
  out.w = static_cast<int>(std::ceil(maxX)) + 1 - out.x;
  out.h = static_cast<int>(std::ceil(maxY)) + 1 - out.y;
  return out;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  PixelRect out;
  out.x = std::max(a.x, b.x);
  out.y = std::max(a.y, b.y);
  out.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - out.x);
  out.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - out.y);
  return out;
}

namespace {

// One quad as the target sees it: its corners, its page with the page's pixels at the time, and
// the clip it is drawn under.
struct DrawnQuad {
  const Quad* quad;
  const TexturePage* page;
  std::uint64_t version;
  const PixelRect* clip;  // null: unclipped
};

bool sameDrawnQuad(const DrawnQuad& a, const DrawnQuad& b) {
  if (a.page != b.page || a.version != b.version || (a.clip == nullptr) != (b.clip == nullptr)) {
    return false;
  }
  if (a.clip && (a.clip->x != b.clip->x || a.clip->y != b.clip->y || a.clip->w != b.clip->w ||
                 a.clip->h != b.clip->h)) {
    return false;
  }
  return std::memcmp(a.quad, b.quad, sizeof(Quad)) == 0;
}

// Lists a frame's quads in drawing order; versions[i] is the page version of commands[i].
void listQuads(const Quad* quads, const std::vector<Renderer::Command>& commands,
               const std::vector<std::uint64_t>& versions, std::vector<DrawnQuad>& out) {
  out.clear();
  const PixelRect* clip = nullptr;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Renderer::Command& command = commands[i];
    if (command.isClip) {
      clip = command.clipEnabled ? &command.clip : nullptr;
      continue;
    }
    for (int q = 0; q < command.quadCount; ++q) {
      out.push_back(DrawnQuad{quads + command.firstQuad + q, command.page.get(), versions[i], clip});
    }
  }
}

long long areaOf(const PixelRect& r) { return static_cast<long long>(r.w) * r.h; }

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
  PixelRect out;
  out.x = std::min(a.x, b.x);
  out.y = std::min(a.y, b.y);
  out.w = std::max(a.x + a.w, b.x + b.w) - out.x;
  out.h = std::max(a.y + a.h, b.y + b.h) - out.y;
  return out;
}

// Collects changed rectangles, merging them so that at most `limit` remain: a rectangle joins one
// it touches, or the one whose union with it wastes the fewest pixels once the limit is reached.
class AreaSet {
 public:
  AreaSet(std::vector<PixelRect>& areas, std::size_t limit, const PixelRect& target)
      : areas_(areas), limit_(std::max<std::size_t>(1, limit)), target_(target) {
    areas_.clear();
  }
  void add(const DrawnQuad& drawn) {
    PixelRect r = intersection(quadPixelBounds(*drawn.quad), target_);
    if (drawn.clip) r = intersection(r, *drawn.clip);
    if (r.w <= 0 || r.h <= 0) return;
    for (PixelRect& area : areas_) {
      if (overlaps(area, r) || areaOf(unionOf(area, r)) <= areaOf(area) + areaOf(r)) {
        area = unionOf(area, r);
        return;
      }
    }
    if (areas_.size() < limit_) {
      areas_.push_back(r);
      return;
    }
    std::size_t best = 0;
    long long bestWaste = -1;
    for (std::size_t i = 0; i < areas_.size(); ++i) {
      const long long waste = areaOf(unionOf(areas_[i], r)) - areaOf(areas_[i]);
      if (bestWaste < 0 || waste < bestWaste) {
        bestWaste = waste;
        best = i;
      }
    }
    areas_[best] = unionOf(areas_[best], r);
  }
  // Joins rectangles that came to overlap through later growth, so no pixel is drawn twice.
  void settle() {
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < areas_.size() && !merged; ++i) {
        for (std::size_t j = i + 1; j < areas_.size(); ++j) {
          if (overlaps(areas_[i], areas_[j])) {
            areas_[i] = unionOf(areas_[i], areas_[j]);
            areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
            break;
          }
        }
      }
    }
  }
  long long pixels() const {
    long long sum = 0;
    for (const PixelRect& area : areas_) sum += areaOf(area);
    return sum;
  }

 private:
  std::vector<PixelRect>& areas_;
  std::size_t limit_;
  PixelRect target_;
};

}  // namespace

bool Renderer::changedAreas(std::vector<PixelRect>& areas, std::size_t maxAreas) const {
  areas.clear();
  if (!hasKept_ || std::memcmp(frame_.clear, keptClear_, sizeof keptClear_) != 0) return false;
  std::vector<std::uint64_t> versions;
  versions.reserve(frame_.commands.size());
  for (const Command& command : frame_.commands) versions.push_back(pageVersion(command));
  std::vector<DrawnQuad> now;
  std::vector<DrawnQuad> before;
  listQuads(frame_.quads.data.get(), frame_.commands, versions, now);
  listQuads(keptQuads_.data.get(), keptCommands_, keptVersions_, before);

  // The same quads at the start and at the end; what lies between changed. Where both middles
  // hold as many quads, they are compared one by one (a bar that shrinks, a button that pulses);
  // otherwise every quad of both middles counts (a label that grew a letter shifts the rest).
  const std::size_t shorter = std::min(now.size(), before.size());
  std::size_t head = 0;
  while (head < shorter && sameDrawnQuad(now[head], before[head])) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head &&
         sameDrawnQuad(now[now.size() - 1 - tail], before[before.size() - 1 - tail])) {
    ++tail;
  }
  const PixelRect target{0, 0, width_, height_};
  AreaSet set(areas, maxAreas, target);
  const std::size_t nowEnd = now.size() - tail;
  const std::size_t beforeEnd = before.size() - tail;
  if (nowEnd - head == beforeEnd - head) {
    for (std::size_t i = head; i < nowEnd; ++i) {
      if (sameDrawnQuad(now[i], before[i])) continue;
      set.add(before[i]);
      set.add(now[i]);
    }
  } else {
    for (std::size_t i = head; i < beforeEnd; ++i) set.add(before[i]);
    for (std::size_t i = head; i < nowEnd; ++i) set.add(now[i]);
  }
  set.settle();
  // Past half the target, drawing it whole costs about the same and is simpler.
  return set.pixels() * 2 <= areaOf(target);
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
    ++stateRevision_;
    designWidth_ = width;
    designHeight_ = height;
    updateView();
  }
}

void Renderer::setTargetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (width != width_ || height != height_) hasKept_ = false;
  ++stateRevision_;
  width_ = width;
  height_ = height;
  updateView();
  recomputeClipBounds();
}

void Renderer::setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (clearColor_[0] != r || clearColor_[1] != g || clearColor_[2] != b || clearColor_[3] != a) {
    ++stateRevision_;
  }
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
