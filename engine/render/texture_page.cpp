#include "engine/render/texture_page.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::uint64_t nextPageId() {
  static std::atomic<std::uint64_t> counter{1};
  return counter++;
}
}  // namespace

TexturePage::TexturePage(SDL_Surface* surface) : surface_(surface), id_(nextPageId()) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

TexturePage::TexturePage(int width, int height) : id_(nextPageId()) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) {
    SDL_FillRect(surface_, nullptr, 0);
    width_ = width;
    height_ = height;
  }
}

TexturePage::~TexturePage() {
  if (surface_) SDL_FreeSurface(surface_);
}

void TexturePage::blit(SDL_Surface* picture, int x, int y, bool extrude) {
  if (!surface_ || !picture) return;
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
  markChanged();
}

}  // namespace engine
