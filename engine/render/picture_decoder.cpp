#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>
#include <utility>

namespace engine {

namespace {

// The picture formats the game decodes, told apart by their first bytes as the decoder library
// tells them apart. Each states its size in its header; that size is checked before anything is
// decoded, so a small hostile file cannot make the decoder allocate gigabytes. Content of any
// other format is refused, whatever the file's name says: its size would be known only by
// decoding it.
enum class Format { Unknown, Png, Bmp, Jpeg };

struct Declared {
  Format format = Format::Unknown;
  bool sizeKnown = false;
  bool truncated = false;  // a part the header announces runs past the end of the file
  std::int64_t width = 0, height = 0;
};

class Header {
 public:
  explicit Header(std::FILE* file) : file_(file) {}
  // `count` bytes at `offset`, or false past the end of the file.
  bool read(long offset, unsigned char* into, std::size_t count) {
    return std::fseek(file_, offset, SEEK_SET) == 0 && std::fread(into, 1, count, file_) == count;
  }
  long size() { return std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : -1; }

 private:
  std::FILE* file_;
};

std::uint32_t be16(const unsigned char* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t be32(const unsigned char* p) { return (be16(p) << 16) | be16(p + 2); }
std::uint32_t le16(const unsigned char* p) { return (std::uint32_t{p[1]} << 8) | p[0]; }
std::uint32_t le32(const unsigned char* p) { return (le16(p + 2) << 16) | le16(p); }

// The JPEG size stands in the frame header (an SOF marker), after any number of other segments.
bool jpegSize(Header& header, Declared& declared) {
  long at = 2;
  unsigned char marker[4];
  for (int segments = 0; segments < 4096; ++segments) {
    if (!header.read(at, marker, 2) || marker[0] != 0xFF) return false;
    const unsigned char m = marker[1];
    if (m == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a segment
      at += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA) return false;  // image data before any frame header
    if (!header.read(at + 2, marker, 2)) return false;
    const std::uint32_t length = be16(marker);
    if (length < 2) return false;
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      unsigned char frame[5];
      if (!header.read(at + 4, frame, 5)) return false;
      declared.height = be16(frame + 1);
      declared.width = be16(frame + 3);
      return true;
    }
    at += 2 + static_cast<long>(length);
  }
  return false;
}

// Whether a PNG chunk claims more bytes than the file holds. The decoder library does not stop
// at the end of the file: it goes on reading a chunk that claims 16 MB out of a 1 KB file, and
// inflating what it gets takes most of a minute.
bool pngChunkPastEnd(Header& header) {
  const long size = header.size();
  if (size < 0) return true;
  long at = 8;
  unsigned char chunk[8];
  while (at + 8 <= size) {
    if (!header.read(at, chunk, 8)) return true;
    const long length = static_cast<long>(be32(chunk));
    if (length > size - at - 12) return true;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return false;
    at += 12 + length;
  }
  return false;
}

Declared readDeclared(const std::string& path) {
  Declared declared;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return declared;
  Header header(file);
  unsigned char start[26] = {};
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (header.read(0, start, 8) && std::memcmp(start, kPng, 8) == 0) {
    declared.format = Format::Png;
    // The first chunk must be the image header, which states width and height.
    if (header.read(0, start, 24) && std::memcmp(start + 12, "IHDR", 4) == 0) {
      declared.sizeKnown = true;
      declared.width = be32(start + 16);
      declared.height = be32(start + 20);
      declared.truncated = pngChunkPastEnd(header);
    }
  } else if (header.read(0, start, 2) && start[0] == 'B' && start[1] == 'M') {
    declared.format = Format::Bmp;
    if (header.read(0, start, 26)) {
      declared.sizeKnown = true;
      if (le32(start + 14) == 12) {  // the oldest header: 16-bit sides
        declared.width = le16(start + 18);
        declared.height = le16(start + 20);
      } else {
        // Signed sides; a negative height means rows stored top down.
        declared.width = static_cast<std::int32_t>(le32(start + 18));
        declared.height = static_cast<std::int32_t>(le32(start + 22));
        if (declared.height < 0) declared.height = -declared.height;
      }
    }
  } else if (header.read(0, start, 3) && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF) {
    declared.format = Format::Jpeg;
    declared.sizeKnown = jpegSize(header, declared);
  }
  std::fclose(file);
  return declared;
}

bool sizeInRange(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= PictureDecoder::kMaxPictureSide &&
         height <= PictureDecoder::kMaxPictureSide;
}

SDL_Surface* load(const std::string& path, Format format) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* surface = nullptr;
  switch (format) {
    case Format::Png: surface = IMG_LoadPNG_RW(file); break;
    case Format::Bmp: surface = IMG_LoadBMP_RW(file); break;
    case Format::Jpeg: surface = IMG_LoadJPG_RW(file); break;
    case Format::Unknown: break;
  }
  SDL_RWclose(file);
  return surface;
}

PictureDecoder::Result failure(PictureDecoder::Problem problem, std::string detail = {}) {
  return {nullptr, problem, std::move(detail)};
}

}  // namespace

void PictureDecoder::SurfaceFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

PictureDecoder::Result PictureDecoder::decode(const std::string& path) {
  const Declared declared = readDeclared(path);
  if (declared.format == Format::Unknown) {
    return failure(Problem::Undecodable, "not a PNG, BMP or JPEG picture");
  }
  if (!declared.sizeKnown) return failure(Problem::Undecodable, "no picture size in its header");
  if (!sizeInRange(declared.width, declared.height)) return failure(Problem::SizeOutOfRange);
  if (declared.truncated) return failure(Problem::Undecodable, "the file ends inside a part it announces");
  // The format read is the one whose size was checked, not one the library guesses anew.
  // SDL keeps its error text per thread, so reading it right after the failing call is safe
  // on a worker thread too.
  SurfacePtr loaded(load(path, declared.format));
  if (!loaded) return failure(Problem::Undecodable, IMG_GetError());
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide ||
      loaded->h > kMaxPictureSide) {
    return failure(Problem::SizeOutOfRange);
  }
  // Most of the game's pictures decode straight to RGBA; converting those would only copy them.
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded.get())) {
    return {std::move(loaded), Problem::None, {}};
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return failure(Problem::Unconvertible, SDL_GetError());
  return {std::move(rgba), Problem::None, {}};
}

unsigned PictureDecoder::defaultThreads() {
  // A few: start-up shares the machine with the window, the music and whatever else runs, and
  // four already bring the theme's pictures from the slowest part of a launch to a small one.
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, 4u);
}

std::vector<PictureDecoder::Result> PictureDecoder::decodeAll(const std::vector<std::string>& paths,
                                                              unsigned maxThreads) {
  std::vector<Result> results(paths.size());
  if (paths.empty()) return results;
  // Each format's one-time set-up writes library-wide flags; doing it here first leaves the
  // workers nothing shared to write.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Biggest files first: a large picture started last would leave the other threads idle
  // while it finishes.
  std::vector<std::pair<std::uintmax_t, std::size_t>> order;
  order.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(paths[i], error);
    order.emplace_back(error ? 0 : bytes, i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::atomic<std::size_t> next{0};
  auto work = [&]() noexcept {
    for (std::size_t n = next++; n < order.size(); n = next++) {
      const std::size_t i = order[n].second;
      try {
        results[i] = decode(paths[i]);
      } catch (const std::exception& error) {
        results[i] = failure(Problem::Undecodable, error.what());
      }
    }
  };
  // SDL threads rather than std::thread: the decoders keep their error text in SDL's per-thread
  // storage, which SDL frees only when one of its own threads ends.
  auto run = [](void* job) -> int {
    (*static_cast<decltype(work)*>(job))();
    return 0;
  };
  const std::size_t wanted = std::min<std::size_t>(std::max(maxThreads, 1u), paths.size());
  std::vector<SDL_Thread*> helpers;
  for (std::size_t i = 1; i < wanted; ++i) {
    SDL_Thread* helper = SDL_CreateThread(run, "picture decoder", &work);
    // With no more threads to be had, the ones running (and this one) share the rest.
    if (!helper) break;
    helpers.push_back(helper);
  }
  work();
  for (SDL_Thread* helper : helpers) SDL_WaitThread(helper, nullptr);
  return results;
}

}  // namespace engine
