/*
 * Turns atlas text into named frames and hands them out by name. A file load resolves the path,
 * reads the text and passes it to the text load, which parses it, gets the page picture from
 * TextureCache and checks the frames before storing them under their names and aliases. Removal
 * runs the other way: frames leave the map first, then their pages are offered back to
 * TextureCache, which decides by reference counts whether they can go.
 */
#include "engine/render/sprite_frame_cache.h"

#include <algorithm>
#include <vector>

#include "engine/render/asset_path.h"
#include "engine/render/plist_atlas.h"
#include "engine/render/render_log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// Holds the instance in a function static, so destroyInstance can empty it and the next
// getInstance builds a fresh one. References taken before that dangle.
std::unique_ptr<SpriteFrameCache>& instance() {
  static std::unique_ptr<SpriteFrameCache> cache;
  return cache;
}

constexpr std::size_t kMaxPlistBytes = 1 << 20;

std::string withPngExtension(const std::string& plistPath) {
  const auto dot = plistPath.find_last_of('.');
  const auto slash = plistPath.find_last_of('/');
  // A dot before the last slash belongs to a folder: "themes.v2/a" becomes "themes.v2/a.png",
  // while "themes/a.plist" becomes "themes/a.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return plistPath + ".png";
  }
  return plistPath.substr(0, dot) + ".png";
}

std::shared_ptr<Texture> loadPage(const PlistAtlas& atlas, const std::string& plistPath) {
  const std::string folder = directoryOf(plistPath);
  std::vector<std::string> candidates;
  for (const std::string& name : {atlas.textureFileName, atlas.realTextureFileName}) {
    if (isSafeRelativeName(name)) candidates.push_back(folder + name);
  }
  // The atlas's own name is the fallback when neither listed name passes the check, so candidates
  // has at least one entry below.
  if (candidates.empty()) candidates.push_back(withPngExtension(plistPath));
  for (const std::string& candidate : candidates) {
    if (!resolveAssetPath(candidate).empty())
      return TextureCache::getInstance().addImage(candidate);
  }
  // Nothing resolved. Asking for the first candidate anyway lets TextureCache report the missing
  // picture.
  return TextureCache::getInstance().addImage(candidates.front());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  if (!instance()) instance().reset(new SpriteFrameCache());
  return *instance();
}

void SpriteFrameCache::destroyInstance() { instance().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
  const std::string path = resolveAssetPath(plistName);
  if (path.empty()) {
    renderLog("SpriteFrameCache: atlas not found: " + plistName);
    return false;
  }
  std::string error;
  std::optional<std::string> text = readTextFile(path, kMaxPlistBytes, error);
  if (!text) {
    renderLog("SpriteFrameCache: cannot load atlas " + plistName + ": " + error);
    return false;
  }
  return addSpriteFramesWithText(*text, path);
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& text,
                                               const std::string& plistPath) {
  std::string error;
  std::optional<PlistAtlas> atlas = parsePlistAtlas(text, error);
  if (!atlas) {
    renderLog("SpriteFrameCache: cannot load atlas " + plistPath + ": " + error);
    return false;
  }
  std::shared_ptr<Texture> page = loadPage(*atlas, plistPath);
  if (!page) {
    renderLog("SpriteFrameCache: cannot load atlas " + plistPath + ": page picture missing");
    return false;
  }
  const auto pageW = static_cast<float>(page->getPixelsWide());
  const auto pageH = static_cast<float>(page->getPixelsHigh());
  std::vector<std::pair<std::string, std::shared_ptr<SpriteFrame>>> loaded;
  loaded.reserve(atlas->frames.size());
  for (const PlistFrame& f : atlas->frames) {
    // Width and height are stored before rotation, so a rotated frame takes them swapped on the
    // page. At x 1000 on a page 1024 wide, a 40 by 20 frame fits when rotated (1020) but not
    // upright (1040).
    const float w = f.rotated ? f.height : f.width;
    const float h = f.rotated ? f.width : f.height;
    if (f.x + w > pageW || f.y + h > pageH) {
      renderLog("SpriteFrameCache: cannot load atlas " + plistPath + ": frame '" + f.name +
                "' lies outside its page");
      return false;
    }
    auto frame = SpriteFrame::create(page, f.x, f.y, f.width, f.height, f.rotated, f.offsetX,
                                     f.offsetY, f.sourceWidth, f.sourceHeight);
    loaded.emplace_back(f.name, frame);
    for (const std::string& alias : f.aliases) loaded.emplace_back(alias, frame);
  }
  // Reached only after every frame has passed, so a rejected atlas leaves frames_ as it was. A
  // name already present is replaced, and of repeats inside the atlas the last one wins.
  for (auto& [name, frame] : loaded) frames_[name] = std::move(frame);
  return true;
}

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
  if (frame) frames_[name] = std::move(frame);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it != frames_.end() ? it->second : nullptr;
}

namespace {

// The pictures the frames lie on, without repeats.
std::vector<std::shared_ptr<Texture>> pagesOf(
    const std::vector<std::shared_ptr<SpriteFrame>>& frames) {
  std::vector<std::shared_ptr<Texture>> pages;
  for (const auto& frame : frames) {
    std::shared_ptr<Texture> page = frame ? frame->getTexture() : nullptr;
    if (page && std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
  }
  return pages;
}

// A page none of whose frames is left (and that nothing shows) is freed with them.
void releasePages(std::vector<std::shared_ptr<SpriteFrame>> frames) {
  std::vector<std::shared_ptr<Texture>> pages = pagesOf(frames);
  // The frames hold references to their pages, which releaseIfUnused would count as users, so they
  // go first. A page listed twice would look used for the same reason, hence the list without
  // repeats.
  frames.clear();
  for (auto& page : pages) TextureCache::getInstance().releaseIfUnused(std::move(page));
}

}  // namespace

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  // An alias in frames_ may still share this frame; its page then counts as used and is marked to
  // go later.
  std::vector<std::shared_ptr<SpriteFrame>> removed{std::move(it->second)};
  frames_.erase(it);
  releasePages(std::move(removed));
}

void SpriteFrameCache::removeSpriteFrames() {
  std::vector<std::shared_ptr<SpriteFrame>> removed;
  removed.reserve(frames_.size());
  for (auto& [name, frame] : frames_) removed.push_back(std::move(frame));
  frames_.clear();
  releasePages(std::move(removed));
}

}  // namespace engine
