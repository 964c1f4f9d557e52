// Picture files as the texture cache decodes them, through the decoder's size guard: whatever the
// bytes, a picture comes back within the size limit in RGBA, or a reason, never a crash or a huge
// allocation. The file keeps a .png name whatever its content, as a damaged theme file would.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/picture_decoder.h"
#include "fuzz_folder.h"

// Keeps the reads of the pixels from being left out.
volatile std::uint8_t pixel_sink = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::PictureDecoder;
  const std::string path = fuzz_file("picture.png", data, size);
  PictureDecoder::Result result = PictureDecoder::decode(path);
  if (result.rgba) {
    const SDL_Surface* s = result.rgba.get();
    if (result.problem != PictureDecoder::Problem::None) std::abort();
    if (s->w <= 0 || s->h <= 0 || s->w > PictureDecoder::kMaxPictureSide ||
        s->h > PictureDecoder::kMaxPictureSide || s->format->format != SDL_PIXELFORMAT_RGBA32) {
      std::abort();
    }
    // Every row is there to be read to its end (the address sanitizer checks the reads).
    std::uint8_t sum = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) sum = static_cast<std::uint8_t>(sum + pixels[y * s->pitch + s->w * 4 - 1]);
    pixel_sink = sum;
  } else if (result.problem == PictureDecoder::Problem::None) {
    std::abort();
  }
  return 0;
}
