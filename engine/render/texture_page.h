#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

// One picture in memory that textures point into: a single large picture, a shared atlas page
// that small pictures are packed into, or a glyph atlas page. The pixels stay on the CPU side so
// every back end (window, offscreen, replay for a screenshot) can upload them on its own.
class TexturePage {
 public:
  // Takes ownership of an RGBA32 surface.
  explicit TexturePage(SDL_Surface* surface);
  // A blank (transparent) page.
  TexturePage(int width, int height);
  ~TexturePage();
  TexturePage(const TexturePage&) = delete;
  TexturePage& operator=(const TexturePage&) = delete;

  bool valid() const { return surface_ != nullptr || !source_.empty(); }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // The pixels; a page that let them go decodes its file again (null if that fails).
  SDL_Surface* getSurface() const;

  // A page holding one picture of a file can let its pixels go once a window's renderer holds
  // its own copy, and decode them again should another back end ask. Pages that are drawn into
  // (atlas and glyph pages) and pictures made in memory have no file and keep their pixels.
  void setSource(std::string filePath) { source_ = std::move(filePath); }
  // Frees the pixels when the page can decode them again; true when it did.
  bool releasePixels();
  bool hasPixels() const { return surface_ != nullptr; }
  // Unique for the life of the program, unlike an address.
  std::uint64_t getId() const { return id_; }
  // Bumped whenever the pixels change, so back ends know to upload again.
  std::uint64_t getVersion() const { return version_; }
  void markChanged() { ++version_; }

  // Copies an RGBA32 picture to (x, y) and repeats its outermost pixels one pixel outwards, so
  // scaled drawing never samples a neighbour's colours.
  void blit(SDL_Surface* picture, int x, int y, bool extrude);

 private:
  mutable SDL_Surface* surface_ = nullptr;
  std::string source_;
  void* blankPixels_ = nullptr;  // a blank page's pixels, which the page owns
  int dirtyTop_ = 0;     // the rows of a blank page that blit() has written: [top, bottom)
  int dirtyBottom_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
