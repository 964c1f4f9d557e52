#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TexturePage;

// One corner of a quad, laid out exactly as SDL's geometry vertex so a whole frame can be handed
// to SDL without copying. Positions are target pixels (y down), texture coordinates 0..1.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// Everything the renderer draws is a quad: sprites, letters, nine-slice pieces, bars, solid
// layers. Corners go bottom-left, bottom-right, top-right, top-left (as seen in the world).
struct Quad {
  Vertex v[4];
};

// A rectangle in target pixels (origin top-left), used for clipping.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Maps world coordinates (design units, origin bottom-left, y up) to target pixels.
struct ViewTransform {
  float a = 1, b = 0, c = 0, d = -1, tx = 0, ty = 0;  // px = a*x + c*y + tx, py = b*x + d*y + ty
};

// The pixels a quad can touch: the box around its corners, one pixel wider on every side so any
// rounding of a copy or a triangle edge stays inside. May be empty or reach past the target.
PixelRect quadPixelBounds(const Quad& quad);
inline bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
PixelRect intersection(const PixelRect& a, const PixelRect& b);

// Counters of the last finished frame; benchmarks and tests read them.
struct FrameStats {
  int drawCalls = 0;
  int quads = 0;
};

// Everything that puts a frame on screen goes through this interface, so the same scene graph can
// be drawn into a window, into an offscreen picture, or not at all when running headless.
// Drawing nodes append quads; consecutive quads on one texture page share one draw call. The whole
// frame is recorded, so any back end can replay its last frame into a picture for a screenshot.
class Renderer {
 public:
  Renderer(int width, int height);
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts a frame: clears the target.
  virtual void beginFrame();
  // Ends a frame: flushes pending batches and presents the target.
  virtual void endFrame();

  // Writes the last finished frame as a PNG file; false (and a logged message) on failure.
  virtual bool saveScreenshot(const std::string& pngPath);

  // The target changed size (a resized window): the design then fills the new size.
  void setTargetSize(int width, int height);
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // The world size that fills the target (the game's design resolution); defaults to the target.
  void setDesignSize(float width, float height);
  float getDesignWidth() const { return designWidth_; }
  float getDesignHeight() const { return designHeight_; }
  const ViewTransform& getViewTransform() const { return view_; }

  void setClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
  // Bumped when the clear colour, the target size or the design size changes: a frame recorded
  // before then no longer shows what a new one would.
  std::uint64_t getStateRevision() const { return stateRevision_; }
  // After recording a frame and before ending it: whether it holds what the last kept frame
  // held. False when nothing is kept (a target that draws every frame).
  bool recordedMatchesKept() const { return matchesKeptFrame(); }
  bool hasKeptFrame() const { return hasKept_; }

  // Reserves `count` quads drawn with `page` (null: untextured) and returns where to write them.
  // The pointer stays valid until the next call on this renderer.
  Quad* allocateQuads(const std::shared_ptr<TexturePage>& page, int count);
  void drawQuads(const std::shared_ptr<TexturePage>& page, const Quad* quads, int count);

  // Restricts drawing to a rectangle of world coordinates until the matching popClip; nested
  // clips intersect.
  void pushClip(float worldX, float worldY, float worldWidth, float worldHeight);
  void popClip();

  // True when an axis-aligned box of target pixels can touch the target (cheap culling).
  bool intersectsTarget(float minX, float minY, float maxX, float maxY) const {
    return maxX >= clipMinX_ && minX <= clipMaxX_ && maxY >= clipMinY_ && minY <= clipMaxY_;
  }

  const FrameStats& getLastFrameStats() const { return lastStats_; }

  // A recorded step of a frame: a run of quads on one page, or a change of the clip rectangle.
  struct Command {
    std::shared_ptr<TexturePage> page;
    int firstQuad = 0;
    int quadCount = 0;
    bool isClip = false;
    bool clipEnabled = false;
    PixelRect clip;
  };
  // Grows like a vector but never value-initialises: a frame of 20,000 sprites writes every
  // quad exactly once.
  struct QuadBuffer {
    std::unique_ptr<Quad[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;
    Quad* grow(std::size_t count);
  };
  struct Frame {
    QuadBuffer quads;
    std::vector<Command> commands;
    std::uint8_t clear[4] = {0, 0, 0, 255};
  };

 public:
  // The last finished frame as recorded, for drawing it onto another target.
  const Frame& getLastFrame() const { return frame_; }

 protected:
  // Whether the frame just recorded draws exactly what the last kept one drew: the same quads and
  // clips, the same clear colour and every page with the same pixels. Such a frame looks the same
  // on screen and need not be drawn again.
  bool matchesKeptFrame() const;
  // Keeps the frame just recorded for that comparison; forgetKeptFrame makes the next frame count
  // as changed whatever it holds (the window lost its picture).
  void keepFrame();
  void forgetKeptFrame() { hasKept_ = false; }
  // Where the frame just recorded differs from the kept one, as at most `maxAreas` rectangles of
  // target pixels: the old and the new place of every quad that changed, came or went (a quad
  // whose page changed its pixels counts as changed). Drawing only these areas of the kept
  // picture, with every quad that touches them in order, gives the picture the whole frame would.
  // False when the whole target has to be drawn: nothing kept, another clear colour, or changes
  // over most of the target.
  bool changedAreas(std::vector<PixelRect>& areas, std::size_t maxAreas) const;

  // The frame being recorded (between beginFrame and endFrame), or the last finished one.
  const Frame& recordedFrame() const { return frame_; }
  // Replays the recorded frame into a fresh offscreen software target and writes it as PNG.
  bool replayToPng(const std::string& pngPath) const;

 private:
  void updateView();
  void recomputeClipBounds();

  int width_;
  int height_;
  float designWidth_;
  float designHeight_;
  ViewTransform view_;
  Frame frame_;
  // The last frame drawn: its quads, its commands and the version of each command's page then.
  QuadBuffer keptQuads_;
  std::vector<Command> keptCommands_;
  std::vector<std::uint64_t> keptVersions_;
  std::uint8_t keptClear_[4] = {0, 0, 0, 255};
  bool hasKept_ = false;
  std::uint64_t stateRevision_ = 0;
  std::uint8_t clearColor_[4] = {0, 0, 0, 255};
  std::vector<PixelRect> clipStack_;
  float clipMinX_ = 0, clipMinY_ = 0, clipMaxX_ = 0, clipMaxY_ = 0;
  FrameStats lastStats_;
};

}  // namespace engine
