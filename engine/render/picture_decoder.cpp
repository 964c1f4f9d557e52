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

// A PNG states its size in its first chunk; reading it first keeps a hostile file from making the
// decoder allocate gigabytes before the size check could refuse it.
bool pngHeaderTooLarge(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char header[24] = {};
  const std::size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got < sizeof header || std::memcmp(header, kSignature, 8) != 0) return false;
  auto be32 = [&](int at) {
    return (static_cast<std::uint32_t>(header[at]) << 24) |
           (static_cast<std::uint32_t>(header[at + 1]) << 16) |
           (static_cast<std::uint32_t>(header[at + 2]) << 8) | header[at + 3];
  };
  constexpr auto kMax = static_cast<std::uint32_t>(PictureDecoder::kMaxPictureSide);
  return be32(16) > kMax || be32(20) > kMax;
}

PictureDecoder::Result failure(PictureDecoder::Problem problem, std::string detail = {}) {
  return {nullptr, problem, std::move(detail)};
}

}  // namespace

void PictureDecoder::SurfaceFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

PictureDecoder::Result PictureDecoder::decode(const std::string& path) {
  if (pngHeaderTooLarge(path)) return failure(Problem::SizeOutOfRange);
  // SDL keeps its error text per thread, so reading it right after the failing call is safe
  // on a worker thread too.
  SurfacePtr loaded(IMG_Load(path.c_str()));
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
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF | IMG_INIT_WEBP);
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
