#include "engine/render/texture_page.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/render/picture_decoder.h"
#include "engine/render/render_log.h"

namespace engine {

namespace {
std::uint64_t nextPageId() {
  static std::atomic<std::uint64_t> counter{1};
  return counter++;
}

// One blank page's pixels kept for the next blank page of the same size. A page that goes clears
// only the rows its pictures reached, which for a glyph page is a small part of it; clearing all of
// a reused heap block again (as calloc must) was a large share of a label's first rendering.
struct SparePixels {
  std::mutex lock;
  void* pixels = nullptr;
  int width = 0;
  int height = 0;
};

SparePixels& spare() {
  static SparePixels* kept = new SparePixels();  // never freed: pages can go at program exit
  return *kept;
}

void* takeSpare(int width, int height) {
  SparePixels& s = spare();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.pixels || s.width != width || s.height != height) return nullptr;
  return std::exchange(s.pixels, nullptr);
}

// Keeps zeroed pixels as the spare; false if the page should free them itself.
bool keepSpare(void* pixels, int width, int height) {
  SparePixels& s = spare();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.pixels) return false;
  s.pixels = pixels;
  s.width = width;
  s.height = height;
  return true;
}
}  // namespace

TexturePage::TexturePage(SDL_Surface* surface) : surface_(surface), id_(nextPageId()) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

// A blank page's pixels come zeroed from calloc: fresh memory is zero already, so the parts of a
// glyph page no glyph has reached yet cost neither clearing nor resident memory.
TexturePage::TexturePage(int width, int height) : id_(nextPageId()) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return;
  blankPixels_ = takeSpare(width, height);
  if (!blankPixels_) {
    blankPixels_ =
        SDL_calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 4);
  }
  if (!blankPixels_) return;
  surface_ = SDL_CreateRGBSurfaceWithFormatFrom(blankPixels_, width, height, 32, width * 4,
                                                SDL_PIXELFORMAT_RGBA32);
  if (surface_) {
    width_ = width;
    height_ = height;
  } else {
    SDL_free(blankPixels_);
    blankPixels_ = nullptr;
  }
}

TexturePage::~TexturePage() {
  if (surface_) SDL_FreeSurface(surface_);
  if (!blankPixels_) return;
  // The surface only borrowed a blank page's pixels; only blit() has written to them.
  if (dirtyBottom_ > dirtyTop_) {
    std::memset(static_cast<std::uint8_t*>(blankPixels_) +
                    static_cast<std::size_t>(dirtyTop_) * static_cast<std::size_t>(width_) * 4,
                0,
                static_cast<std::size_t>(dirtyBottom_ - dirtyTop_) *
                    static_cast<std::size_t>(width_) * 4);
  }
  if (!keepSpare(blankPixels_, width_, height_)) SDL_free(blankPixels_);
}

SDL_Surface* TexturePage::getSurface() const {
  if (surface_ || source_.empty()) return surface_;
  PictureDecoder::Result decoded = PictureDecoder::decode(source_);
  // A file that changed size since would no longer fit the pictures' places on the page.
  if (!decoded.rgba || decoded.rgba->w != width_ || decoded.rgba->h != height_) {
    renderLog("TexturePage: cannot decode " + source_ + " again");
    return nullptr;
  }
  surface_ = decoded.rgba.release();
  return surface_;
}

bool TexturePage::releasePixels() {
  if (!surface_ || source_.empty()) return false;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return true;
}

void TexturePage::blit(SDL_Surface* picture, int x, int y, bool extrude) {
  if (!getSurface() || !picture) return;
  const int w = picture->w;
  const int h = picture->h;
  if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return;
  auto* dst = static_cast<std::uint8_t*>(surface_->pixels);
  const auto* src = static_cast<const std::uint8_t*>(picture->pixels);
  auto put = [&](int dx, int dy, int sx, int sy) {
    if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return;
    std::memcpy(dst + dy * surface_->pitch + dx * 4, src + sy * picture->pitch + sx * 4, 4);
  };
  for (int row = 0; row < h; ++row) {
    std::memcpy(dst + (y + row) * surface_->pitch + x * 4, src + row * picture->pitch,
                static_cast<std::size_t>(w) * 4);
  }
  if (extrude && w > 0 && h > 0) {
    for (int row = -1; row <= h; ++row) {
      int sy = row < 0 ? 0 : (row >= h ? h - 1 : row);
      put(x - 1, y + row, 0, sy);
      put(x + w, y + row, w - 1, sy);
    }
    for (int col = 0; col < w; ++col) {
      put(x + col, y - 1, col, 0);
      put(x + col, y + h, col, h - 1);
    }
  }
  if (blankPixels_) {
    const int top = std::max(0, y - 1);
    const int bottom = std::min(height_, y + h + 1);
    if (dirtyBottom_ <= dirtyTop_) {
      dirtyTop_ = top;
      dirtyBottom_ = bottom;
    } else {
      dirtyTop_ = std::min(dirtyTop_, top);
      dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
  }
  markChanged();
}

}  // namespace engine
