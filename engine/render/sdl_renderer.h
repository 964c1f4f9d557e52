#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The SDL back end: a window's renderer (accelerated where the machine has one) or SDL's
// software renderer drawing into an offscreen picture, for screenshots and headless pictures.
class SdlRenderer final : public Renderer {
 public:
  // Null (and a logged message) when SDL cannot make a renderer for the window.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
  // Null (and a logged message) when the picture cannot be allocated.
  static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
  ~SdlRenderer() override;

  void endFrame() override;
  // Offscreen: the picture of the last frame. Window: the last frame drawn again by the window's
  // renderer and read back.
  bool saveScreenshot(const std::string& pngPath) override;

  // A window's picture may fill only part of it: the frame is drawn into `area` (output pixels)
  // and the rest is cleared to the border colour. Without an area the frame fills the output.
  void setOutputArea(const PixelRect* area);
  void setBorderColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // The window's size in pixels (larger than its size in points on a high-DPI screen).
  void getOutputSize(int& width, int& height) const;

  // Draws a recorded frame onto this target (without presenting it).
  void submit(const Frame& frame);
  bool isOffscreen() const { return surface_ != nullptr; }
  // Offscreen: the picture's pixels (RGBA32, row after row) as they are now; empty for a window.
  std::vector<std::uint32_t> readPixels() const;

  // How many upright rectangles a target draws as picture copies instead of triangles. SDL's
  // software rasteriser fills triangles pixel by pixel but copies rectangles with fast blits, so a
  // software target copies every upright rectangle at least `minPixels` in area (0: all of them;
  // negative: none). Graphics hardware draws a whole run of triangles in one call, so an
  // accelerated target keeps triangles for everything unless told otherwise.
  void setRectangleCopies(int minPixels) { rectangleCopyMinPixels_ = minPixels; }
  int getRectangleCopies() const { return rectangleCopyMinPixels_; }
  // Quads the last submitted frame drew as copies rather than triangles.
  int getLastCopiedQuads() const { return copiedQuads_; }
  // SDL drawing calls (clears, fills, copies, geometry) the last submitted frame made: what the
  // target really draws, where FrameStats counts the engine's batches.
  int getLastSdlDrawCalls() const { return sdlDrawCalls_; }

  // A frame that would draw exactly what the target already shows is neither drawn nor presented
  // (on by default); the game keeps updating, only the target rests. redrawNextFrame() draws the
  // next frame whatever it holds, for a window whose picture the system threw away (exposed,
  // resized).
  void setSkipUnchanged(bool on);
  void redrawNextFrame() { forgetKeptFrame(); }
  // Frames left undrawn so far because nothing on them changed.
  long long getSkippedFrames() const { return skippedFrames_; }

  // A target that keeps its picture between frames (an offscreen picture, or a window drawn by
  // the software renderer) draws a frame with a few small changes by drawing only the changed
  // areas again, each clipped, with every quad that touches them, and presents just those areas.
  // Frames drawn that way so far, and the pixels of the areas they drew.
  long long getPartialFrames() const { return partialFrames_; }
  long long getPartialPixels() const { return partialPixels_; }
  bool keepsPicture() const { return keepsPicture_; }

 private:
  // Encodes the picture as PNG and writes it atomically; false, logged, when either fails.
  static bool writePng(SDL_Surface* picture, const std::string& pngPath);
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
  SDL_Texture* textureFor(const std::shared_ptr<TexturePage>& page);
  bool beginRun(const Command& command, SDL_Texture*& texture);
  void dropStaleTextures();
  void drawRun(SDL_Texture* texture, const Quad* quads, int count);
  void drawTriangles(SDL_Texture* texture, const Quad* quads, int count);
  // Draws the recorded frame again inside the areas only (target pixels) and shows them.
  void redrawAreas(const Frame& frame, const std::vector<PixelRect>& areas);
  // A software target draws a scaled picture in two steps: scaled alone into a picture of its
  // own (no tint, no blending), then copied unscaled with its tint and blending. A clip then cuts
  // it exactly where the whole picture would be (SDL cuts a picture it scales by scaling only the
  // part inside, a pixel off at times), and a still picture stays scaled from frame to frame.
  // The colour and alpha a texture was last given, so a copy sets them only when they change.
  struct Modulation {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  // what SDL gives a new texture
  };
  // Returns the texture holding the scaled pixels at its top-left, or null. `atlasMod` is the
  // modulation `texture` has now, given back to it after scaling; `mod` is the scaled texture's.
  SDL_Texture* scaledPicture(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                             const Modulation& atlasMod, Modulation*& mod);
  void dropStaleScaledPictures();
  struct ScaledKey {
    std::uint64_t page = 0;
    std::uint64_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the part of the page
    int width = 0, height = 0;       // scaled to
    bool operator==(const ScaledKey& o) const {
      return page == o.page && version == o.version && x == o.x && y == o.y && w == o.w &&
             h == o.h && width == o.width && height == o.height;
    }
  };
  struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;  // null: seen once, scaled in the scratch picture
    long long lastUsed = 0;
    Modulation mod;
  };
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  // The scaled pictures found last, by a cheap index of their key: a board draws the same few
  // pictures thousands of times a frame, and a look-up in the map costs more than the copy's
  // own bookkeeping. Emptied whenever an entry of the map goes.
  struct RecentScaled {
    ScaledKey key;
    Scaled* entry = nullptr;
  };
  static constexpr std::size_t kRecentScaled = 128;
  RecentScaled recentScaled_[kRecentScaled];
  void forgetRecentScaled();
  long long scaledPixels_ = 0;
  SDL_Texture* scratch_ = nullptr;
  Modulation scratchMod_;
  int scratchWidth_ = 0;
  int scratchHeight_ = 0;
  // The page of the run being drawn, for the scaled pictures' keys.
  std::uint64_t runPage_ = 0;
  std::uint64_t runVersion_ = 0;
  long long frameNumber_ = 0;

  // Makes the areas hold every mirrored copy they touch whole; false when they grew too big.
  bool growAroundMirroredCopies(const Frame& frame, std::vector<PixelRect>& areas);

  struct Uploaded {
    std::weak_ptr<TexturePage> page;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::unordered_map<std::uint64_t, Uploaded> textures_;
  std::vector<int> indices_;
  int framesSinceSweep_ = 0;
  bool accelerated_ = false;
  int rectangleCopyMinPixels_ = 0;
  int copiedQuads_ = 0;
  int sdlDrawCalls_ = 0;
  bool skipUnchanged_ = true;
  bool keepsPicture_ = false;
  long long skippedFrames_ = 0;
  long long partialFrames_ = 0;
  long long partialPixels_ = 0;
  std::vector<PixelRect> areas_;
  bool hasArea_ = false;
  PixelRect area_;
  std::uint8_t border_[3] = {0, 0, 0};
};

}  // namespace engine
