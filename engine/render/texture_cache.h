#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/atlas_packer.h"
#include "engine/render/picture_decoder.h"

struct SDL_Surface;

namespace engine {

class Texture;
class TexturePage;

// Every picture the game shows is loaded once through here. Pictures up to 512 pixels a side are
// packed into shared atlas pages as they load, so a board of many block pictures costs a handful
// of draw calls instead of one per block.
class TextureCache {
 public:
  static constexpr int kPackLimit = 512;
  static constexpr int kPageSize = 2048;

  static TextureCache& getInstance();
  // Drops the cache and everything only it held (tests and theme reloads start from nothing).
  static void destroyInstance();

  // The picture at a file name (resolved through the asset search paths); null when it is missing
  // or does not decode, with one logged message per file. What a relative name resolves to is
  // remembered until the search paths or the resource root change, or the name is removed, so
  // a file that appears later under a name already found missing waits for one of those.
  std::shared_ptr<Texture> addImage(const std::string& fileName);
  // Loads ahead of time so the first frame that shows the picture does not stall.
  bool preload(const std::string& fileName) { return addImage(fileName) != nullptr; }
  // Loads many pictures at once, decoding them side by side on a few threads; they are packed
  // in the order given, so the pages come out exactly as from one preload after another. Every
  // name then behaves as addImage would; returns how many of them are available.
  std::size_t preloadAll(const std::vector<std::string>& fileNames);
  // A picture made in memory (RGBA32; the cache copies it), kept under a key of the caller's.
  std::shared_ptr<Texture> addSurface(SDL_Surface* picture, const std::string& key);
  // Already loaded, or null; never touches the disk.
  std::shared_ptr<Texture> getTextureForKey(const std::string& fileName) const;
  // Forgets a picture; sprites still showing it keep their copy alive.
  void removeTextureForKey(const std::string& fileName);
  void removeAllTextures();

  // Which pictures stay loaded while nothing shows them, by the key they are cached under (the
  // full path of a file): all of them unless told otherwise. The game keeps the active theme's
  // pictures ready and lets the other themes' go.
  void setKeepWhenUnused(std::function<bool(const std::string& key)> keep);
  // Drops every picture that nothing but the cache holds and that is not to be kept, then every
  // atlas page no picture lies on any more; returns how many pictures went. Cheap enough to run
  // every second.
  std::size_t releaseUnused();
  // Drops one picture (an atlas page whose frames were removed) once nothing but the cache holds
  // it, whatever setKeepWhenUnused says: now, or at the first releaseUnused after the last sprite
  // showing it is gone. The caller's reference is given up first.
  void releaseIfUnused(std::shared_ptr<Texture> texture);
  // Small pictures loaded from now on are packed on new atlas pages, so the pages filled so far
  // are freed as a whole once their pictures are released (a theme switch).
  void startNewPages() { openPages_.clear(); }

  std::size_t getPageCount() const { return openPages_.size(); }
  // Pictures cached at the moment (each file once), for checks of what is in memory.
  std::size_t getTextureCount() const;

 private:
  TextureCache() = default;
  // What a name stands for before anything is decoded.
  struct Lookup {
    std::shared_ptr<Texture> texture;  // already loaded
    std::string full;                  // the file to decode; empty when there is nothing to do
    bool missing = false;              // no such file, and not reported yet
  };
  Lookup lookUp(const std::string& fileName);
  // Remembers and logs (once) a name no search path holds.
  void reportMissing(const std::string& fileName);
  // Files the decoded picture (or its failure, logged once) under the name.
  std::shared_ptr<Texture> adopt(const std::string& fileName, const std::string& full,
                                 PictureDecoder::Result decoded);
  std::shared_ptr<Texture> place(SDL_Surface* rgba, const std::string& fullPath);
  // What a requested name stands for under the current search paths and resource root.
  struct Resolution {
    std::string full;                  // "" when no file is found
    std::shared_ptr<Texture> texture;  // once loaded, so a repeated request costs one lookup
  };
  // The file a requested name resolves to ("" when none), walking the search paths only the
  // first time a name is asked for since they (or the resource root) last changed. For an
  // absolute name the reference holds until the next call.
  const std::string& resolve(const std::string& fileName) const;
  // A relative name's resolution when it is already known; null otherwise.
  Resolution* knownResolution(const std::string& fileName) const;
  // Forgets every resolution when the search paths or the resource root have changed.
  void followSearchPaths() const;
  void remember(const std::string& fileName, const std::shared_ptr<Texture>& texture);

  struct OpenPage {
    std::shared_ptr<TexturePage> page;
    AtlasPacker packer;
  };
  // How many of a picture's references the cache's own tables hold.
  std::unordered_map<const Texture*, long> ownReferences() const;
  void forget(const std::unordered_set<const Texture*>& gone);
  bool kept(const std::string& key) const;

  std::function<bool(const std::string&)> keepWhenUnused_;
  // Pictures to drop once unused, whatever the policy says.
  std::unordered_set<const Texture*> leaving_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::unordered_set<std::string> failed_;
  std::vector<OpenPage> openPages_;
  // Names as callers spell them, mapped to their files under the search paths they were
  // resolved with: creating a sprite by name must not cost file-system calls every time.
  mutable std::unordered_map<std::string, Resolution> resolved_;
  mutable std::vector<std::string> resolvedSearchPaths_;
  mutable std::string resolvedRoot_;
  mutable std::string absolute_;  // the last absolute name's file, for resolve's reference
};

}  // namespace engine
