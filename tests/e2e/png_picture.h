#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

// The pixels of a PNG the program wrote, as RGBA rows from the top; empty when it cannot be read.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

inline Picture load_picture(const std::string& path) {
  Picture picture;
  SDL_Surface* shot = IMG_Load(path.c_str());
  if (!shot) return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  if (!rgba) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    picture.rgba.insert(picture.rgba.end(), row, row + 4 * rgba->w);
  }
  SDL_FreeSurface(rgba);
  return picture;
}
