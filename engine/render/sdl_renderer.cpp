#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/render/render_log.h"
#include "engine/render/texture_page.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex colour offset");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex uv offset");

namespace {

// More areas cost a pass over the frame each; fewer draw more unchanged pixels.
constexpr std::size_t kMaxChangedAreas = 6;

// An upright rectangle ready for SDL's copy: whole target pixels, whole texels of the picture, the
// mirroring the corners ask for and the one colour of all four corners.
struct RectangleCopy {
  SDL_FRect dst;
  SDL_Rect src;
  int flip = SDL_FLIP_NONE;
  bool empty = false;
};

// The triangle fill paints the pixels whose centres lie inside a quad, so a copy starts at the
// first such pixel and ends before the first one past the edge: both paths cover the same pixels.
int firstPixelFrom(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

bool sameColor(const Vertex& a, const Vertex& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// True when the quad is an upright rectangle of one colour whose picture is upright too (an atlas
// frame stored turned, a rotation or a skew keeps its triangles).
bool asRectangle(const Quad& quad, SDL_Texture* texture, int textureWidth, int textureHeight,
                 RectangleCopy& out) {
  const Vertex& bl = quad.v[0];
  const Vertex& br = quad.v[1];
  const Vertex& tr = quad.v[2];
  const Vertex& tl = quad.v[3];
  if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) return false;
  if (!sameColor(bl, br) || !sameColor(bl, tr) || !sameColor(bl, tl)) return false;
  const int x0 = firstPixelFrom(std::min(bl.x, br.x));
  const int x1 = firstPixelFrom(std::max(bl.x, br.x));
  const int y0 = firstPixelFrom(std::min(bl.y, tl.y));
  const int y1 = firstPixelFrom(std::max(bl.y, tl.y));
  out.empty = x1 <= x0 || y1 <= y0;
  out.dst = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                      static_cast<float>(y1 - y0)};
  out.flip = SDL_FLIP_NONE;
  if (!texture || out.empty) return true;
  if (bl.v != br.v || tl.v != tr.v || bl.u != tl.u || br.u != tr.u) return false;
  // Whole texels: every texel the triangles would sample, including one they only partly cover
  // (a nine-slice's stretched middle starts half a texel inside for smooth filtering; with the
  // nearest texel that half texel shows just the same).
  const float w = static_cast<float>(textureWidth);
  const float h = static_cast<float>(textureHeight);
  constexpr float kSlack = 1e-3f;  // texel edges that float rounding moved a hair
  const long u0 = std::lround(std::floor(std::min(bl.u, br.u) * w + kSlack));
  const long u1 = std::lround(std::ceil(std::max(bl.u, br.u) * w - kSlack));
  const long v0 = std::lround(std::floor(std::min(bl.v, tl.v) * h + kSlack));
  const long v1 = std::lround(std::ceil(std::max(bl.v, tl.v) * h - kSlack));
  // A picture squeezed to no width at all has no texel to copy.
  if (u1 <= u0 || v1 <= v0) return false;
  out.src = SDL_Rect{static_cast<int>(u0), static_cast<int>(v0), static_cast<int>(u1 - u0),
                     static_cast<int>(v1 - v0)};
  // Target y grows downwards like the picture's v, so an upright picture has both in step.
  if ((br.x - bl.x) * (br.u - bl.u) < 0) out.flip |= SDL_FLIP_HORIZONTAL;
  if ((tl.y - bl.y) * (tl.v - bl.v) < 0) out.flip |= SDL_FLIP_VERTICAL;
  return true;
}

// Only video drivers that can show a plain surface themselves take the hint: SDL's Wayland and
// KMS drivers have no surface of their own and can only show one through a texture, so there the
// hint would leave the software renderer with no window surface at all.
void keepWindowSurfacePlain() {
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video) return;
  for (const char* plain : {"x11", "dummy", "offscreen"}) {
    if (SDL_strcmp(video, plain) == 0) {
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
      return;
    }
  }
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  if (!window) return nullptr;
  // The software renderer draws into the window's surface, and SDL would by default make that
  // surface a texture of an OpenGL renderer, loading a whole GL driver (on a machine without
  // graphics hardware a software rasteriser of tens of megabytes) just to show it. Asked for
  // software drawing, the window is shown the plain way. A setting of the player's wins.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && SDL_strcasecmp(driver, "software") == 0) keepWindowSurfacePlain();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    keepWindowSurfacePlain();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    renderLog(std::string("Renderer: cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, w, h));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    renderLog("Renderer: offscreen size out of range");
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    renderLog(std::string("Renderer: cannot allocate the offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    renderLog(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, width, height));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : Renderer(width, height), renderer_(renderer), surface_(surface) {
  SDL_RendererInfo info;
  accelerated_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                 (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  rectangleCopyMinPixels_ = accelerated_ ? -1 : 0;
  // Graphics hardware hands out a fresh back buffer every frame; a software target draws into
  // the same picture every time.
  keepsPicture_ = surface_ != nullptr ||
                  (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                   std::string_view(info.name) == "software" && SDL_RenderGetWindow(renderer_));
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
  for (auto& [key, entry] : scaled_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  if (scratch_) SDL_DestroyTexture(scratch_);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// A run of quads draws from its command's page (none for plain colour); the page and its version
// also name the scaled copies the run makes. False when the page cannot be shown.
bool SdlRenderer::beginRun(const Command& command, SDL_Texture*& texture) {
  texture = nullptr;
  if (command.page) {
    texture = textureFor(command.page);
    if (!texture) return false;
  }
  runPage_ = command.page ? command.page->getId() : 0;
  runVersion_ = command.page ? command.page->getVersion() : 0;
  return true;
}

SDL_Texture* SdlRenderer::textureFor(const std::shared_ptr<TexturePage>& page) {
  if (!page || !page->valid()) return nullptr;
  auto it = textures_.find(page->getId());
  if (it != textures_.end()) {
    Uploaded& uploaded = it->second;
    if (uploaded.version != page->getVersion()) {
      SDL_Surface* s = page->getSurface();
      if (s) SDL_UpdateTexture(uploaded.texture, nullptr, s->pixels, s->pitch);
      uploaded.version = page->getVersion();
    }
    return uploaded.texture;
  }
  SDL_Surface* s = page->getSurface();
  if (!s) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (!texture) {
    renderLog(std::string("Renderer: cannot upload a picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, s->pixels, s->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Smooth scaling costs the software rasteriser dearly; it is kept for real graphics hardware.
  SDL_SetTextureScaleMode(texture, accelerated_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  textures_[page->getId()] = Uploaded{page, texture, page->getVersion()};
  // The window's renderer keeps the picture (in the software renderer as a full copy), so a
  // picture of a file need not stay decoded beside it.
  if (!surface_) page->releasePixels();
  return texture;
}

void SdlRenderer::dropStaleTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.page.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::setOutputArea(const PixelRect* area) {
  const bool moved =
      hasArea_ != (area != nullptr) || (area && (area->x != area_.x || area->y != area_.y ||
                                                 area->w != area_.w || area->h != area_.h));
  hasArea_ = area != nullptr;
  if (area) area_ = *area;
  if (moved) forgetKeptFrame();  // the picture moves, so the next frame is drawn afresh
}

void SdlRenderer::setBorderColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (border_[0] == r && border_[1] == g && border_[2] == b) return;
  border_[0] = r;
  border_[1] = g;
  border_[2] = b;
  forgetKeptFrame();
}

void SdlRenderer::getOutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    width = getWidth();
    height = getHeight();
  }
}

void SdlRenderer::submit(const Frame& frame) {
  sdlDrawCalls_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (hasArea_) {
    // Clearing ignores the viewport: the whole output takes the border, then the picture's own
    // area its clear colour. Positions and clip rectangles are then relative to the area.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, border_[0], border_[1], border_[2], 255);
    SDL_RenderClear(renderer_);
    ++sdlDrawCalls_;
    SDL_Rect viewport{area_.x, area_.y, area_.w, area_.h};
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_SetRenderDrawColor(renderer_, frame.clear[0], frame.clear[1], frame.clear[2],
                           frame.clear[3]);
    SDL_Rect whole{0, 0, area_.w, area_.h};
    SDL_RenderFillRect(renderer_, &whole);
    ++sdlDrawCalls_;
  } else {
    SDL_SetRenderDrawColor(renderer_, frame.clear[0], frame.clear[1], frame.clear[2],
                           frame.clear[3]);
    SDL_RenderClear(renderer_);
    ++sdlDrawCalls_;
  }
  copiedQuads_ = 0;
  const Quad* quads = frame.quads.data.get();
  for (const Command& command : frame.commands) {
    if (command.isClip) {
      if (command.clipEnabled) {
        SDL_Rect rect{command.clip.x, command.clip.y, command.clip.w, command.clip.h};
        SDL_RenderSetClipRect(renderer_, &rect);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      continue;
    }
    if (command.quadCount <= 0) continue;
    SDL_Texture* texture = nullptr;
    if (!beginRun(command, texture)) continue;
    drawRun(texture, quads + command.firstQuad, command.quadCount);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawTriangles(SDL_Texture* texture, const Quad* quads, int count) {
  if (count <= 0) return;
  const std::size_t needed = static_cast<std::size_t>(count) * 6;
  while (indices_.size() < needed) {
    const int base = static_cast<int>(indices_.size() / 6) * 4;
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
  }
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(quads[0].v), count * 4,
                     indices_.data(), count * 6);
  ++sdlDrawCalls_;
}

// A mirrored copy goes through SDL's own turning and scaling; where a clip cuts it is not
// checked here, so the areas of a partial frame do not cut it at all: each area grows until it
// holds the whole visible part of every mirrored copy it touches. (Plain scaled copies are scaled
// whole first, see scaledPicture, and SDL does the same with any copy that crosses the edge of
// the target.) False when the areas grew past half the target.
bool SdlRenderer::growAroundMirroredCopies(const Frame& frame, std::vector<PixelRect>& areas) {
  int targetWidth = 0;
  int targetHeight = 0;
  if (surface_) {
    targetWidth = surface_->w;
    targetHeight = surface_->h;
  } else {
    getOutputSize(targetWidth, targetHeight);
  }
  const int originX = hasArea_ ? area_.x : 0;
  const int originY = hasArea_ ? area_.y : 0;
  const long long half = static_cast<long long>(getWidth()) * getHeight() / 2;
  const Quad* quads = frame.quads.data.get();
  const float minPixels = static_cast<float>(rectangleCopyMinPixels_);
  for (bool grown = true; grown;) {
    grown = false;
    const PixelRect* clip = nullptr;
    for (const Command& command : frame.commands) {
      if (command.isClip) {
        clip = command.clipEnabled ? &command.clip : nullptr;
        continue;
      }
      if (command.quadCount <= 0 || !command.page || rectangleCopyMinPixels_ < 0) continue;
      SDL_Texture* texture = nullptr;
      int textureWidth = 0;
      int textureHeight = 0;
      for (int i = 0; i < command.quadCount; ++i) {
        const Quad& quad = quads[command.firstQuad + i];
        const PixelRect bounds = quadPixelBounds(quad);
        bool touches = false;
        for (const PixelRect& area : areas) touches = touches || overlaps(area, bounds);
        if (!touches) continue;
        if (!texture) {
          texture = textureFor(command.page);
          if (!texture) break;
          SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        }
        RectangleCopy copy;
        if (!asRectangle(quad, texture, textureWidth, textureHeight, copy) || copy.empty ||
            copy.dst.w * copy.dst.h < minPixels) {
          continue;
        }
        const PixelRect dst{static_cast<int>(copy.dst.x), static_cast<int>(copy.dst.y),
                            static_cast<int>(copy.dst.w), static_cast<int>(copy.dst.h)};
        const bool scaled = copy.src.w != dst.w || copy.src.h != dst.h;
        if (copy.flip == SDL_FLIP_NONE && (!scaled || !accelerated_)) continue;
        if (dst.x + originX < 0 || dst.y + originY < 0 || dst.x + originX + dst.w > targetWidth ||
            dst.y + originY + dst.h > targetHeight) {
          continue;
        }
        const PixelRect visible = clip ? intersection(dst, *clip) : dst;
        if (visible.w <= 0 || visible.h <= 0) continue;
        for (PixelRect& area : areas) {
          if (!overlaps(area, visible)) continue;
          const PixelRect inside = intersection(area, visible);
          if (inside.w == visible.w && inside.h == visible.h) continue;
          const int right = std::max(area.x + area.w, visible.x + visible.w);
          const int bottom = std::max(area.y + area.h, visible.y + visible.h);
          area.x = std::min(area.x, visible.x);
          area.y = std::min(area.y, visible.y);
          area.w = right - area.x;
          area.h = bottom - area.y;
          grown = true;
        }
      }
    }
    // Areas that grew into each other become one, so no pixel is drawn twice.
    for (std::size_t i = 0; i < areas.size(); ++i) {
      for (std::size_t j = i + 1; j < areas.size();) {
        if (overlaps(areas[i], areas[j])) {
          const PixelRect& o = areas[j];
          const int right = std::max(areas[i].x + areas[i].w, o.x + o.w);
          const int bottom = std::max(areas[i].y + areas[i].h, o.y + o.h);
          areas[i].x = std::min(areas[i].x, o.x);
          areas[i].y = std::min(areas[i].y, o.y);
          areas[i].w = right - areas[i].x;
          areas[i].h = bottom - areas[i].y;
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          j = i + 1;
          grown = true;
        } else {
          ++j;
        }
      }
    }
    long long pixels = 0;
    for (const PixelRect& area : areas) pixels += static_cast<long long>(area.w) * area.h;
    if (pixels > half) return false;
  }
  return true;
}

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  std::uint64_t h = k.page * 0x9E3779B97F4A7C15ull ^ k.version;
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) {
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
  }
  return static_cast<std::size_t>(h ^ (h >> 29));
}

void SdlRenderer::forgetRecentScaled() {
  for (RecentScaled& recent : recentScaled_) recent.entry = nullptr;
}

SDL_Texture* SdlRenderer::scaledPicture(SDL_Texture* texture, const SDL_Rect& src, int width,
                                        int height, const Modulation& atlasMod, Modulation*& mod) {
  const ScaledKey key{runPage_, runVersion_, src.x, src.y, src.w, src.h, width, height};
  // Two places per set, the newer first.
  std::uint32_t mix = static_cast<std::uint32_t>(src.x) * 0x9E3779B1u +
                      static_cast<std::uint32_t>(src.y) * 0x85EBCA77u +
                      static_cast<std::uint32_t>(width) * 0xC2B2AE3Du +
                      static_cast<std::uint32_t>(height) * 0x27D4EB2Fu +
                      static_cast<std::uint32_t>(runPage_) * 0x165667B1u;
  mix ^= mix >> 15;
  mix *= 0x2C1B3C6Du;
  mix ^= mix >> 13;
  RecentScaled* set = &recentScaled_[(mix % (kRecentScaled / 2)) * 2];
  for (int way = 0; way < 2; ++way) {
    Scaled* found = set[way].entry;
    // Field by field against the arguments, not against `key` just written to the stack: the
    // processor cannot forward those narrow stores to a wide comparison and would wait for them.
    const ScaledKey& k = set[way].key;
    if (found && k.x == src.x && k.y == src.y && k.w == src.w && k.h == src.h && k.width == width &&
        k.height == height && k.page == runPage_ && k.version == runVersion_) {
      found->lastUsed = frameNumber_;
      mod = &found->mod;
      return found->texture;
    }
  }
  auto remember = [set, &key](Scaled* entry) {
    set[1] = set[0];
    set[0] = RecentScaled{key, entry};
  };
  auto [it, first] = scaled_.try_emplace(key);
  Scaled& entry = it->second;
  entry.lastUsed = frameNumber_;
  if (entry.texture) {
    remember(&entry);
    mod = &entry.mod;
    return entry.texture;
  }
  SDL_Texture* into = nullptr;
  if (!first) {
    // Drawn before at this size: worth a picture of its own.
    into = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width,
                             height);
    if (into) {
      SDL_SetTextureBlendMode(into, SDL_BLENDMODE_BLEND);
      entry.texture = into;
      entry.mod = Modulation{};
      scaledPixels_ += static_cast<long long>(width) * height;
      remember(&entry);
      mod = &entry.mod;
    }
  }
  if (!into) {
    if (scratchWidth_ < width || scratchHeight_ < height) {
      if (scratch_) SDL_DestroyTexture(scratch_);
      scratchWidth_ = std::max(scratchWidth_, width);
      scratchHeight_ = std::max(scratchHeight_, height);
      scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   scratchWidth_, scratchHeight_);
      if (!scratch_) {
        scratchWidth_ = scratchHeight_ = 0;
        return nullptr;
      }
      SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
      scratchMod_ = Modulation{};
    }
    into = scratch_;
    mod = &scratchMod_;
  }
  // The target's viewport and clip come back with it.
  SDL_SetRenderTarget(renderer_, into);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_Rect part{0, 0, width, height};
  SDL_RenderCopy(renderer_, texture, &src, &part);
  ++sdlDrawCalls_;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, atlasMod.r, atlasMod.g, atlasMod.b);
  SDL_SetTextureAlphaMod(texture, atlasMod.a);
  SDL_SetRenderTarget(renderer_, nullptr);
  return into;
}

// Scaled pictures not drawn for a few seconds go; while they add up to more than a few full
// screens (a picture that zooms makes a new size every frame), others go too until they do not.
void SdlRenderer::dropStaleScaledPictures() {
  constexpr long long kUnusedFrames = 240;
  const long long cap = 4LL * getWidth() * getHeight();
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const Scaled& entry = it->second;
    if (frameNumber_ - entry.lastUsed > kUnusedFrames || scaledPixels_ > cap) {
      if (entry.texture) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
        scaledPixels_ -= static_cast<long long>(w) * h;
        SDL_DestroyTexture(entry.texture);
      }
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  forgetRecentScaled();
}

// Upright rectangles of the run become copies, everything between them stays in runs of
// triangles. Triangles carry their colour per corner, copies take it from the texture, so the
// texture's modulation is changed only between copies of different colours and is white again
// before any triangles and at the end.
void SdlRenderer::drawRun(SDL_Texture* texture, const Quad* quads, int count) {
  if (rectangleCopyMinPixels_ < 0) {
    drawTriangles(texture, quads, count);
    return;
  }
  int textureWidth = 0;
  int textureHeight = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  const float minPixels = static_cast<float>(rectangleCopyMinPixels_);
  Modulation mod;  // every run starts and ends with the atlas texture white
  auto setMod = [](SDL_Texture* into, Modulation& now, const Vertex& c) {
    if (now.r != c.r || now.g != c.g || now.b != c.b) {
      SDL_SetTextureColorMod(into, c.r, c.g, c.b);
      now.r = c.r;
      now.g = c.g;
      now.b = c.b;
    }
    if (now.a != c.a) {
      SDL_SetTextureAlphaMod(into, c.a);
      now.a = c.a;
    }
  };
  static const Vertex white;
  int pending = 0;  // first quad of the triangles not yet drawn
  RectangleCopy copy;
  for (int i = 0; i < count; ++i) {
    const Quad& quad = quads[i];
    if (!asRectangle(quad, texture, textureWidth, textureHeight, copy) ||
        (!copy.empty && copy.dst.w * copy.dst.h < minPixels)) {
      continue;
    }
    if (pending < i) {
      if (texture) setMod(texture, mod, white);
      drawTriangles(texture, quads + pending, i - pending);
    }
    pending = i + 1;
    if (copy.empty) continue;
    ++copiedQuads_;
    ++sdlDrawCalls_;  // one fill or copy below
    const Vertex& c = quad.v[0];
    if (!texture) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &copy.dst);
    } else {
      if (!accelerated_ && copy.flip == SDL_FLIP_NONE &&
          (copy.src.w != static_cast<int>(copy.dst.w) ||
           copy.src.h != static_cast<int>(copy.dst.h))) {
        const int w = static_cast<int>(copy.dst.w);
        const int h = static_cast<int>(copy.dst.h);
        Modulation* scaledMod = nullptr;
        if (SDL_Texture* scaled = scaledPicture(texture, copy.src, w, h, mod, scaledMod)) {
          setMod(scaled, *scaledMod, c);
          const SDL_Rect part{0, 0, w, h};
          SDL_RenderCopyF(renderer_, scaled, &part, &copy.dst);
          continue;
        }
      }
      setMod(texture, mod, c);
      if (copy.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, &copy.src, &copy.dst);
      } else {
        SDL_RenderCopyExF(renderer_, texture, &copy.src, &copy.dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(copy.flip));
      }
    }
  }
  if (texture) setMod(texture, mod, white);
  drawTriangles(texture, quads + pending, count - pending);
}

void SdlRenderer::redrawAreas(const Frame& frame, const std::vector<PixelRect>& areas) {
  sdlDrawCalls_ = 0;
  if (hasArea_) {
    SDL_Rect viewport{area_.x, area_.y, area_.w, area_.h};
    SDL_RenderSetViewport(renderer_, &viewport);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  const Quad* quads = frame.quads.data.get();
  for (const PixelRect& area : areas) {
    partialPixels_ += static_cast<long long>(area.w) * area.h;
    const SDL_Rect whole{area.x, area.y, area.w, area.h};
    SDL_RenderSetClipRect(renderer_, &whole);
    // The area starts as a full drawing starts: the clear colour, laid over the border colour
    // where the picture fills part of a window (as submit does).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (hasArea_) {
      SDL_SetRenderDrawColor(renderer_, border_[0], border_[1], border_[2], 255);
      SDL_RenderFillRect(renderer_, &whole);
      ++sdlDrawCalls_;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawColor(renderer_, frame.clear[0], frame.clear[1], frame.clear[2],
                           frame.clear[3]);
    SDL_RenderFillRect(renderer_, &whole);
    ++sdlDrawCalls_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    PixelRect bounds = area;  // the area, within the clip the commands ask for
    for (const Command& command : frame.commands) {
      if (command.isClip) {
        bounds = command.clipEnabled ? intersection(area, command.clip) : area;
        if (bounds.w > 0 && bounds.h > 0) {
          const SDL_Rect rect{bounds.x, bounds.y, bounds.w, bounds.h};
          SDL_RenderSetClipRect(renderer_, &rect);
        }
        continue;
      }
      if (command.quadCount <= 0 || bounds.w <= 0 || bounds.h <= 0) continue;
      SDL_Texture* texture = nullptr;
      if (!beginRun(command, texture)) continue;
      // Runs of quads that touch the area keep their order; quads elsewhere cannot change a
      // pixel inside it.
      const Quad* first = quads + command.firstQuad;
      int runStart = -1;
      for (int i = 0; i < command.quadCount; ++i) {
        if (overlaps(quadPixelBounds(first[i]), bounds)) {
          if (runStart < 0) runStart = i;
          continue;
        }
        if (runStart >= 0) drawRun(texture, first + runStart, i - runStart);
        runStart = -1;
      }
      if (runStart >= 0) drawRun(texture, first + runStart, command.quadCount - runStart);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  ++partialFrames_;
  SDL_RenderFlush(renderer_);
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!window) return;
  // Only the changed areas go to the screen.
  std::vector<SDL_Rect> shown;
  shown.reserve(areas.size());
  for (const PixelRect& area : areas) {
    shown.push_back(SDL_Rect{area.x + (hasArea_ ? area_.x : 0), area.y + (hasArea_ ? area_.y : 0),
                             area.w, area.h});
  }
  if (!shown.empty()) {
    SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
  }
}

std::vector<std::uint32_t> SdlRenderer::readPixels() const {
  std::vector<std::uint32_t> pixels;
  if (!surface_) return pixels;
  SDL_RenderFlush(renderer_);
  pixels.resize(static_cast<std::size_t>(surface_->w) * static_cast<std::size_t>(surface_->h));
  const auto* row = static_cast<const unsigned char*>(surface_->pixels);
  for (int y = 0; y < surface_->h; ++y, row += surface_->pitch) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * surface_->w, row,
                static_cast<std::size_t>(surface_->w) * sizeof(std::uint32_t));
  }
  return pixels;
}

void SdlRenderer::setSkipUnchanged(bool on) {
  skipUnchanged_ = on;
  forgetKeptFrame();
}

void SdlRenderer::endFrame() {
  Renderer::endFrame();
  if (skipUnchanged_ && matchesKeptFrame()) {
    ++skippedFrames_;
  } else if (skipUnchanged_ && keepsPicture_ && changedAreas(areas_, kMaxChangedAreas) &&
             growAroundMirroredCopies(recordedFrame(), areas_)) {
    redrawAreas(recordedFrame(), areas_);
    keepFrame();
  } else {
    submit(recordedFrame());
    SDL_RenderPresent(renderer_);
    if (skipUnchanged_) keepFrame();
  }
  ++frameNumber_;
  if (++framesSinceSweep_ >= 120) {
    framesSinceSweep_ = 0;
    dropStaleTextures();
    dropStaleScaledPictures();
  }
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
  SDL_Surface* picture = surface_;
  if (!picture) {
    // A presented window buffer cannot be read back, so the last frame is drawn into the back
    // buffer once more and read from there: the window's own renderer makes the picture. The
    // whole window is read, with the border around the frame's area.
    submit(recordedFrame());
    SDL_RenderSetViewport(renderer_, nullptr);
    int width = getWidth();
    int height = getHeight();
    if (hasArea_) getOutputSize(width, height);
    picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                         picture->pixels, picture->pitch) != 0) {
      renderLog(std::string("Renderer: cannot read the window for a screenshot: ") +
                SDL_GetError());
      if (picture) SDL_FreeSurface(picture);
      return replayToPng(pngPath);
    }
  } else {
    SDL_RenderFlush(renderer_);
  }
  const bool ok = writePng(picture, pngPath);
  if (picture != surface_) SDL_FreeSurface(picture);
  return ok;
}

namespace {

// An SDL stream that collects what is written to it, so a picture is encoded whole before any
// file is touched.
SDL_RWops* openGrowingBuffer(std::vector<unsigned char>& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Only asking where the end is: the encoder writes straight through.
    const auto end = static_cast<Sint64>(
        static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : -1;
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* into = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    try {
      into->insert(into->end(), from, from + size * count);
    } catch (...) {
      return 0;
    }
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

// The picture is encoded in memory and then written like every file of the game: atomically, so
// a full disk or a file that cannot be written leaves no torn picture and reports the failure.
bool SdlRenderer::writePng(SDL_Surface* picture, const std::string& pngPath) {
  std::vector<unsigned char> bytes;
  SDL_RWops* stream = openGrowingBuffer(bytes);
  if (!stream || IMG_SavePNG_RW(picture, stream, 1) != 0) {
    renderLog("Renderer: cannot encode the screenshot " + pngPath + ": " + IMG_GetError());
    return false;
  }
  // Written at once: the caller is told whether the picture is there. The file layer has logged
  // why a write failed.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (FileUtils::getInstance().writeStringToFileNow(data, pngPath)) return true;
  renderLog("Renderer: cannot write the screenshot " + pngPath);
  return false;
}

}  // namespace engine
