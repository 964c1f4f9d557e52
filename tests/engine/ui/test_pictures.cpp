/*
 * Draws plain test pictures in memory with SDL and writes them as PNG files into a temporary
 * folder. A picture is looked up by name alone: if its file exists, the path is returned and the
 * size and colour asked for are ignored, so different pictures need different names. SDL failures
 * are thrown as exceptions.
 */
#include "test_pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Shade darkens the colour channels but not alpha, cutting off fractions: 0x80 at 0.6 gives 76.
std::uint32_t pixel(const SDL_PixelFormat* f, std::uint32_t rgb, std::uint8_t a,
                    float shade = 1.f) {
  const auto c = [&](int shift) {
    return static_cast<std::uint8_t>(((rgb >> shift) & 0xff) * shade);
  };
  return SDL_MapRGBA(f, c(16), c(8), c(0), a);
}

// Takes over the surface and frees it before any throw, so callers must not touch it afterwards.
void save(SDL_Surface* s, const std::filesystem::path& path) {
  const int rc = IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("cannot write test picture " + path.string());
}

}  // namespace

// The folder path is read from temp_, which must therefore stay declared first.
TestPictures::TestPictures() : temp_("tumbrix-ui-pictures"), folder_(temp_.path()) {}

TestPictures::~TestPictures() = default;

std::string TestPictures::rect(const std::string& name, int w, int h, std::uint32_t rgb) {
  const auto path = folder_ / (name + ".png");
  if (std::filesystem::exists(path)) return path.string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  SDL_FillRect(s, nullptr, pixel(s->format, rgb, 255, 0.6f));
  // Inset by one pixel on each side, so the darker fill below remains as the border.
  SDL_Rect inner{1, 1, w - 2, h - 2};
  SDL_FillRect(s, &inner, pixel(s->format, rgb, 255));
  save(s, path);
  return path.string();
}

std::string TestPictures::disc(const std::string& name, int d, std::uint32_t rgb) {
  const auto path = folder_ / (name + ".png");
  if (std::filesystem::exists(path)) return path.string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  SDL_LockSurface(s);
  const float r = d * 0.5f;
  for (int y = 0; y < d; ++y) {
    // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < d; ++x) {
      // Measures from the pixel's centre: with d = 4, a corner gives 1.5² + 1.5² = 4.5 > 4 and
      // stays transparent.
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      row[x] = dx * dx + dy * dy <= r * r ? pixel(s->format, rgb, 255) : pixel(s->format, 0, 0);
    }
  }
  SDL_UnlockSurface(s);
  save(s, path);
  return path.string();
}
