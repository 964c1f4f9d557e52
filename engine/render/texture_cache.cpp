#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/render/asset_path.h"
#include "engine/render/render_log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_page.h"

namespace engine {

namespace {

std::unique_ptr<TextureCache>& instance() {
  static std::unique_ptr<TextureCache> cache;
  return cache;
}

// Larger pictures are refused rather than risking a huge allocation from a hostile file.
constexpr int kMaxPictureSide = 8192;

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
  return be32(16) > static_cast<std::uint32_t>(kMaxPictureSide) ||
         be32(20) > static_cast<std::uint32_t>(kMaxPictureSide);
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  if (!instance()) instance().reset(new TextureCache());
  return *instance();
}

void TextureCache::destroyInstance() { instance().reset(); }

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& fileName) const {
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;
  const std::string full = resolveAssetPath(fileName);
  it = textures_.find(full);
  return it != textures_.end() ? it->second : nullptr;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
  if (fileName.empty()) return nullptr;
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;
  const std::string full = resolveAssetPath(fileName);
  const std::string& key = full.empty() ? fileName : full;
  it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  if (failed_.count(key)) return nullptr;
  if (full.empty()) {
    failed_.insert(key);
    renderLog("TextureCache: picture not found: " + fileName);
    return nullptr;
  }
  if (pngHeaderTooLarge(full)) {
    failed_.insert(key);
    renderLog("TextureCache: picture size out of range: " + fileName);
    return nullptr;
  }
  SDL_Surface* loaded = IMG_Load(full.c_str());
  if (!loaded) {
    failed_.insert(key);
    renderLog("TextureCache: cannot decode picture " + fileName + ": " + IMG_GetError());
    return nullptr;
  }
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide ||
      loaded->h > kMaxPictureSide) {
    SDL_FreeSurface(loaded);
    failed_.insert(key);
    renderLog("TextureCache: picture size out of range: " + fileName);
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    failed_.insert(key);
    renderLog("TextureCache: cannot convert picture " + fileName + ": " + SDL_GetError());
    return nullptr;
  }
  std::shared_ptr<Texture> texture = place(rgba, full);
  if (texture) textures_[key] = texture;
  if (texture && key != fileName) textures_[fileName] = texture;
  return texture;
}

std::shared_ptr<Texture> TextureCache::addSurface(SDL_Surface* picture, const std::string& key) {
  if (!picture || picture->w <= 0 || picture->h <= 0) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  std::shared_ptr<Texture> texture = place(rgba, "");
  if (texture && !key.empty()) textures_[key] = texture;
  return texture;
}

// Takes ownership of rgba.
std::shared_ptr<Texture> TextureCache::place(SDL_Surface* rgba, const std::string& fullPath) {
  const int w = rgba->w;
  const int h = rgba->h;
  if (w <= kPackLimit && h <= kPackLimit) {
    int x = 0;
    int y = 0;
    OpenPage* target = nullptr;
    for (OpenPage& open : openPages_) {
      if (open.packer.insert(w, h, x, y)) {
        target = &open;
        break;
      }
    }
    if (!target) {
      auto page = std::make_shared<TexturePage>(kPageSize, kPageSize);
      if (!page->valid()) {
        SDL_FreeSurface(rgba);
        renderLog("TextureCache: cannot allocate an atlas page");
        return nullptr;
      }
      openPages_.push_back(OpenPage{page, AtlasPacker(kPageSize, kPageSize, 1)});
      target = &openPages_.back();
      target->packer.insert(w, h, x, y);
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    target->page->blit(rgba, x, y, true);
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(target->page, x, y, w, h, fullPath);
  }
  auto page = std::make_shared<TexturePage>(rgba);
  return std::make_shared<Texture>(page, 0, 0, w, h, fullPath);
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
  std::shared_ptr<Texture> texture = getTextureForKey(fileName);
  failed_.erase(fileName);
  failed_.erase(resolveAssetPath(fileName));
  if (!texture) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = it->second == texture ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  failed_.clear();
  openPages_.clear();
}

}  // namespace engine
