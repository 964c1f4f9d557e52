/*
 * Loads pictures on request, packs small ones onto shared pages and lets them go when nothing else
 * uses them. A request goes through lookUp, which answers from the tables or names a file to
 * decode; adopt then records the outcome and place puts the pixels on a page. textures_ holds
 * pictures by key, resolved_ maps requested names to files, and failed_ stops repeated attempts
 * and messages. Release compares a picture's use_count with the references these tables hold, so a
 * new table that holds textures must also be counted in ownReferences.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>

#include <unordered_set>
#include <utility>

#include "engine/platform/file_utils.h"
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

}  // namespace

TextureCache& TextureCache::getInstance() {
  if (!instance()) instance().reset(new TextureCache());
  return *instance();
}

void TextureCache::destroyInstance() { instance().reset(); }

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& fileName) const {
  // The name is tried as a key first, which finds pictures stored by addSurface without resolving
  // a file.
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;
  const std::string& full = resolve(fileName);
  if (full.empty()) return nullptr;
  it = textures_.find(full);
  return it != textures_.end() ? it->second : nullptr;
}

void TextureCache::followSearchPaths() const {
  const FileUtils& files = FileUtils::getInstance();
  if (files.getSearchPaths() == resolvedSearchPaths_ && files.getResourceRoot() == resolvedRoot_) {
    return;
  }
  // Files found under the old search paths may no longer be the right ones. The pictures stay in
  // textures_ under their full paths, so a name that resolves to the same file again needs no new
  // decode.
  resolved_.clear();
  resolvedSearchPaths_ = files.getSearchPaths();
  resolvedRoot_ = files.getResourceRoot();
}

TextureCache::Resolution* TextureCache::knownResolution(const std::string& fileName) const {
  followSearchPaths();
  auto it = resolved_.find(fileName);
  return it == resolved_.end() ? nullptr : &it->second;
}

const std::string& TextureCache::resolve(const std::string& fileName) const {
  static const std::string kNone;
  if (fileName.empty()) return kNone;
  // An absolute name costs one check and may be a file that appears later (a download), so
  // only names that walk the search paths are remembered.
  if (fileName.front() == '/') {
    absolute_ = resolveAssetPath(fileName);
    return absolute_;
  }
  if (const Resolution* known = knownResolution(fileName)) return known->full;
  // knownResolution has already dropped stale entries, so this one belongs to the current paths.
  // An empty result is stored too, which spares a missing name the next walk. The returned
  // reference survives growth of the map, as unordered_map does not move its elements.
  return resolved_.emplace(fileName, Resolution{resolveAssetPath(fileName), nullptr})
      .first->second.full;
}

void TextureCache::remember(const std::string& fileName, const std::shared_ptr<Texture>& texture) {
  auto it = resolved_.find(fileName);
  if (it != resolved_.end()) it->second.texture = texture;
}

TextureCache::Lookup TextureCache::lookUp(const std::string& fileName) {
  if (fileName.empty()) return {};
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return {it->second, {}, false};
  const std::string& full = resolve(fileName);
  // A missing file is tracked under the name asked for, an existing one under its full path, so
  // two spellings of one file share a picture or a failure.
  const std::string& key = full.empty() ? fileName : full;
  it = textures_.find(key);
  if (it != textures_.end()) {
    remember(fileName, it->second);
    return {it->second, {}, false};
  }
  if (failed_.count(key)) return {};
  return {nullptr, full, full.empty()};
}

void TextureCache::reportMissing(const std::string& fileName) {
  failed_.insert(fileName);
  renderLog("TextureCache: picture not found: " + fileName);
}

std::shared_ptr<Texture> TextureCache::adopt(const std::string& fileName, const std::string& full,
                                             PictureDecoder::Result decoded) {
  using Problem = PictureDecoder::Problem;
  if (!decoded.rgba) {
    // Filed under the full path, the key lookUp checks, so the file is not decoded again until
    // removeTextureForKey or removeAllTextures clears the entry.
    failed_.insert(full);
    switch (decoded.problem) {
      case Problem::SizeOutOfRange:
        renderLog("TextureCache: picture size out of range: " + fileName);
        break;
      case Problem::Unconvertible:
        renderLog("TextureCache: cannot convert picture " + fileName + ": " + decoded.detail);
        break;
      default:
        renderLog("TextureCache: cannot decode picture " + fileName + ": " + decoded.detail);
        break;
    }
    return nullptr;
  }
  std::shared_ptr<Texture> texture = place(decoded.rgba.release(), full);
  // When no atlas page can be allocated, nothing is recorded, so a later request tries again.
  if (texture) {
    textures_[full] = texture;
    remember(fileName, texture);
  }
  return texture;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
  if (const Resolution* known = knownResolution(fileName); known && known->texture) {
    return known->texture;
  }
  Lookup found = lookUp(fileName);
  if (found.missing) reportMissing(fileName);
  if (found.full.empty()) return found.texture;
  return adopt(fileName, found.full, PictureDecoder::decode(found.full));
}

std::size_t TextureCache::preloadAll(const std::vector<std::string>& fileNames) {
  // Each file is decoded once, under the first name that asked for it, and every message comes
  // in the order of the names, as from one preload after another.
  struct Step {
    const std::string* name;
    std::size_t job;  // kMissing for a name no search path holds
  };
  constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
  std::vector<std::string> files;
  std::vector<Step> steps;
  std::unordered_set<std::string> seen;
  // Nothing is decoded in this pass. Names already loaded or already failed add no step, and two
  // names for one file get a single job.
  for (const std::string& name : fileNames) {
    Lookup found = lookUp(name);
    if (found.missing) {
      if (seen.insert(name).second) steps.push_back({&name, kMissing});
    } else if (!found.full.empty() && seen.insert(found.full).second) {
      steps.push_back({&name, files.size()});
      files.push_back(std::move(found.full));
    }
  }
  std::vector<PictureDecoder::Result> decoded =
      PictureDecoder::decodeAll(files, PictureDecoder::defaultThreads());
  for (const Step& step : steps) {
    if (step.job == kMissing) {
      reportMissing(*step.name);
    } else {
      adopt(*step.name, files[step.job], std::move(decoded[step.job]));
    }
  }
  std::size_t available = 0;
  // Counts names, not pictures: a name listed twice counts twice.
  for (const std::string& name : fileNames) available += getTextureForKey(name) != nullptr;
  return available;
}

std::shared_ptr<Texture> TextureCache::addSurface(SDL_Surface* picture, const std::string& key) {
  if (!picture || picture->w <= 0 || picture->h <= 0) return nullptr;
  // The conversion makes a separate surface, so the caller keeps ownership of picture while place
  // owns the copy.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  std::shared_ptr<Texture> texture = place(rgba, "");
  if (texture && !key.empty()) {
    textures_[key] = texture;
    resolved_.erase(key);  // the picture under this key now wins over a file of that name
  }
  return texture;
}

// Takes ownership of rgba.
std::shared_ptr<Texture> TextureCache::place(SDL_Surface* rgba, const std::string& fullPath) {
  const int w = rgba->w;
  const int h = rgba->h;
  // Both sides must be within the limit: 512 by 300 is packed on the first open page with room,
  // while 513 by 10 gets a page of its own.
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
    // With SDL blending off, a surface blit copies alpha as it stands instead of mixing the
    // picture with the page.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    target->page->blit(rgba, x, y, true);
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(target->page, x, y, w, h, fullPath);
  }
  // The page is given rgba itself, so unlike the packed branch nothing is freed here.
  auto page = std::make_shared<TexturePage>(rgba);
  // A picture of its own, from a file: once a window holds it, its pixels can go.
  if (!fullPath.empty()) page->setSource(fullPath);
  return std::make_shared<Texture>(page, 0, 0, w, h, fullPath);
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
  std::shared_ptr<Texture> texture = getTextureForKey(fileName);
  failed_.erase(fileName);
  // resolve may add the name to resolved_ again, so it has to run before the erase below.
  failed_.erase(resolve(fileName));
  // The file may have come or gone since: the next request looks again.
  resolved_.erase(fileName);
  if (!texture) return;
  // Other spellings of the file may hold the picture too. The local reference keeps it alive
  // through both loops, so the comparisons and the pointer erased from leaving_ stay valid.
  for (auto& [name, known] : resolved_) {
    if (known.texture == texture) known.texture.reset();
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = it->second == texture ? textures_.erase(it) : std::next(it);
  }
  leaving_.erase(texture.get());
}

std::unordered_map<const Texture*, long> TextureCache::ownReferences() const {
  std::unordered_map<const Texture*, long> held;
  // A picture cached under one key and remembered for two names counts 3; a use_count of 4 then
  // means one holder outside these tables.
  for (const auto& [key, texture] : textures_) ++held[texture.get()];
  for (const auto& [name, known] : resolved_) {
    if (known.texture) ++held[known.texture.get()];
  }
  return held;
}

void TextureCache::forget(const std::unordered_set<const Texture*>& gone) {
  if (gone.empty()) return;
  // The raw pointers go along with the pictures: a later Texture could get the same address and be
  // dropped by mistake.
  for (const Texture* texture : gone) leaving_.erase(texture);
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = gone.count(it->second.get()) ? textures_.erase(it) : std::next(it);
  }
  // The names stay resolved; the next request decodes the file again.
  for (auto& [name, known] : resolved_) {
    if (known.texture && gone.count(known.texture.get())) known.texture.reset();
  }
  // A page whose last picture went is freed; the space freed on a page still in use is not
  // packed again.
  for (auto it = openPages_.begin(); it != openPages_.end();) {
    // A count of 1 is the reference in openPages_ itself. The textures had to be dropped first,
    // since each holds its page.
    it = it->page.use_count() == 1 ? openPages_.erase(it) : std::next(it);
  }
}

void TextureCache::setKeepWhenUnused(std::function<bool(const std::string& key)> keep) {
  keepWhenUnused_ = std::move(keep);
}

bool TextureCache::kept(const std::string& key) const {
  return !keepWhenUnused_ || keepWhenUnused_(key);
}

std::size_t TextureCache::releaseUnused() {
  const std::unordered_map<const Texture*, long> held = ownReferences();
  std::unordered_set<const Texture*> gone;
  // Iterates by reference, because a copied pointer would raise use_count and make the picture
  // look used.
  for (const auto& [key, texture] : textures_) {
    if (texture.use_count() > held.at(texture.get())) continue;  // something shows it
    if (leaving_.count(texture.get()) || !kept(key)) gone.insert(texture.get());
  }
  // A picture cached under two keys goes only when neither key is to be kept.
  for (const auto& [key, texture] : textures_) {
    if (gone.count(texture.get()) && !leaving_.count(texture.get()) && kept(key)) {
      gone.erase(texture.get());
    }
  }
  forget(gone);
  return gone.size();
}

void TextureCache::releaseIfUnused(std::shared_ptr<Texture> texture) {
  if (!texture) return;
  const Texture* picture = texture.get();
  // If the caller, textures_ and one remembered name hold it, use_count is 3 and users is 2, equal
  // to what the tables hold, so the picture goes now. With a sprite frame holding it as well,
  // users is 3 and it waits in leaving_.
  const long users = texture.use_count() - 1;  // without the reference given up here
  texture.reset();
  const std::unordered_map<const Texture*, long> held = ownReferences();
  auto it = held.find(picture);
  // The caller's reference may have been the last one, so picture serves here as an address to
  // look up and is not dereferenced.
  if (it == held.end()) return;  // not cached (any more)
  if (users > it->second) {
    leaving_.insert(picture);  // still shown: it goes with the last sprite
    return;
  }
  forget({picture});
}

std::size_t TextureCache::getTextureCount() const {
  std::unordered_set<const Texture*> distinct;
  for (const auto& [key, texture] : textures_) distinct.insert(texture.get());
  return distinct.size();
}

void TextureCache::removeAllTextures() {
  // Pictures still held elsewhere survive with their pages, and the rule given to
  // setKeepWhenUnused stays in force.
  leaving_.clear();
  textures_.clear();
  failed_.clear();
  openPages_.clear();
  resolved_.clear();
}

}  // namespace engine
