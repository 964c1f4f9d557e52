#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace render_test {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Writes a PNG whose pixel (x, y) (y down) is paint(x, y).
bool writePng(const std::string& path, int w, int h, const std::function<Rgba(int, int)>& paint);
bool writeText(const std::string& path, const std::string& text);
// Reads one pixel of a PNG (y down); alpha 0 and false when the file cannot be read.
bool readPixel(const std::string& path, int x, int y, Rgba& out);
// A decoded PNG kept in memory for many pixel reads.
class Picture {
 public:
  explicit Picture(const std::string& path);
  bool valid() const { return width_ > 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // (x, y) with y down; transparent black outside the picture.
  Rgba at(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};
// Points the engine's file search at a folder.
void useSearchPath(const std::string& dir);
// Collects what the drawing code logs for the life of the object.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  int count(const std::string& fragment) const;

 private:
  std::vector<std::string> lines_;
};


// Every allocation SDL, its image decoders and its font renderer make for pixels goes through
// SDL's allocator: the largest one asked for while an object lives shows whether a reader set out
// to allocate a huge picture.
class LargestAllocation {
 public:
  LargestAllocation() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest() = 0;
    SDL_SetMemoryFunctions(
        [](size_t size) { return note(size), malloc_(size); },
        [](size_t count, size_t size) { return note(count * size), calloc_(count, size); },
        [](void* p, size_t size) { return note(size), realloc_(p, size); }, free_);
  }
  ~LargestAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  static std::size_t value() { return largest(); }

 private:
  static std::size_t& largest() {
    static std::size_t bytes = 0;
    return bytes;
  }
  static void note(std::size_t bytes) { largest() = std::max(largest(), bytes); }
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
};

}  // namespace render_test
