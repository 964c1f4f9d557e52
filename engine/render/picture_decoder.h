#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Turns picture files into RGBA32 pixels. Decoding is the slow part of loading a theme's
// pictures, and it touches nothing but the file and the new surface, so a batch of files can be
// decoded side by side while everything that owns shared state (the cache's maps, the atlas
// pages, the renderer) stays with the caller.
class PictureDecoder {
 public:
  // Pictures larger than this on either side are refused rather than risking a huge allocation
  // from a hostile file.
  static constexpr int kMaxPictureSide = 8192;

  struct SurfaceFree {
    void operator()(SDL_Surface* surface) const;
  };
  using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

  enum class Problem { None, SizeOutOfRange, Undecodable, Unconvertible };
  // The pixels, or null with what went wrong (the cache logs it with the picture's name).
  struct Result {
    SurfacePtr rgba;
    Problem problem = Problem::None;
    std::string detail;  // the decoder's own words, when it gave any
  };

  // Decodes one file on the calling thread.
  static Result decode(const std::string& path);
  // Decodes every file, on up to maxThreads threads (the caller's among them); results come
  // back in the order of the paths. All threads are joined before this returns.
  static std::vector<Result> decodeAll(const std::vector<std::string>& paths, unsigned maxThreads);
  // The thread count a batch uses unless told otherwise: a few, as the machine allows.
  static unsigned defaultThreads();
};

}  // namespace engine
