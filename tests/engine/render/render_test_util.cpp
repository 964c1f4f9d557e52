/*
 * Helpers for the drawing tests: they write small PNG and text files, read pictures back as RGBA
 * values and collect the renderer's log lines. Pixels pass through SDL surfaces in RGBA32, whose
 * bytes lie in r, g, b, a order on any machine. Failures come back as false or as an empty
 * picture, so the calling test has to check for them.
 */
#include "render_test_util.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_utils.h"
#include "engine/render/render_log.h"

namespace render_test {

bool writePng(const std::string& path, int w, int h, const std::function<Rgba(int, int)>& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba c = paint(x, y);
      // Rows are pitch bytes apart, which may be more than w * 4.
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool readPixel(const std::string& path, int x, int y, Rgba& out) {
  // Cleared first, so a failed or outside read leaves transparent black, not the caller's old
  // value.
  out = Rgba{};
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  const bool inside = x >= 0 && y >= 0 && x < s->w && y < s->h;
  if (inside) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    out = Rgba{p[0], p[1], p[2], p[3]};
  }
  SDL_FreeSurface(s);
  return inside;
}

// Each early return leaves width_ at 0, so valid() is false and at() answers transparent black
// everywhere.
Picture::Picture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return;
  width_ = s->w;
  height_ = s->h;
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      pixels_[static_cast<std::size_t>(y * width_ + x)] = Rgba{p[0], p[1], p[2], p[3]};
    }
  }
  SDL_FreeSurface(s);
}

Rgba Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{};
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void useSearchPath(const std::string& dir) {
  engine::FileUtils::getInstance().setSearchPaths({dir});
}

LogCapture::LogCapture() {
  // The sink captures this, so the destructor must remove it before lines_ is gone.
  engine::setRenderLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { engine::setRenderLogSink(nullptr); }

int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  // A line counts once, however often the fragment occurs in it.
  for (const std::string& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace render_test
