// What drawing costs on machines without a GPU, measured against raw SDL making the same calls in
// the same run: the largest board, the engine's own per-sprite overhead, and building a label
// (its glyphs already rendered, and not yet). Draw calls are SDL's, counted by the back end.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/render/font_atlas.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_page.h"
#include "support/temp_folder.h"

namespace {

constexpr int kTypes = 14;
constexpr int kSide = 100;  // a 100 x 100 board
constexpr float kCell = 432.0f / kSide;

// Fourteen 100 x 100 block pictures in a scratch folder, loaded (and packed) once.
const std::vector<std::shared_ptr<engine::Texture>>& blockPictures() {
  static std::vector<std::shared_ptr<engine::Texture>> pictures = [] {
    static const test_support::TempFolder folder("tumbrix-render-bench");  // gone at exit
    const std::filesystem::path& dir = folder.path();
    engine::FileUtils::getInstance().setSearchPaths({dir.string() + "/"});
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (int t = 0; t < kTypes; ++t) {
      const std::string name = "shape" + std::to_string(t) + ".png";
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(t * 18), 120, 200, 255));
      IMG_SavePNG(s, (dir / name).string().c_str());
      SDL_FreeSurface(s);
      out.push_back(engine::TextureCache::getInstance().addImage(name));
    }
    return out;
  }();
  return pictures;
}

// A board node with visible blocks and, when asked, a transparent reservoir above them.
engine::Scene* buildBoard(int rows, int columns, float cell, bool reservoir) {
  engine::Scene* scene = engine::Scene::create();
  scene->retain();
  engine::Node* field = engine::Node::create();
  scene->addChild(field);
  const auto& pictures = blockPictures();
  const int totalRows = reservoir ? rows * 2 : rows;
  for (int r = 0; r < totalRows; ++r) {
    for (int c = 0; c < columns; ++c) {
      auto* block = engine::Sprite::createWithTexture(pictures[(r * 7 + c) % kTypes]);
      block->setScale(cell / 100.0f);
      block->setPosition((static_cast<float>(c) + 0.5f) * cell,
                         (static_cast<float>(r) + 0.5f) * cell);
      if (r >= rows) block->setOpacity(0);
      field->addChild(block, 1);
    }
  }
  engine::AutoreleasePool::getInstance().clear();
  return scene;
}

// Counters every board frame reports: SDL drawing calls made (clears, copies, fills, geometry) and,
// for the engine, its batches and quads.
void reportSdlCalls(benchmark::State& state, int sdlCalls) {
  state.counters["draw_calls"] = sdlCalls;
}

// The argument is the smallest rectangle (in pixels) drawn as a picture copy; -1 draws every quad
// as triangles, so the strategies compare in one run. Every frame is drawn and presented (a frame
// that shows nothing new would otherwise be skipped).
void BM_BoardFrameEngine(benchmark::State& state) {
  engine::Scene* scene = buildBoard(kSide, kSide, kCell, true);
  auto renderer = engine::SdlRenderer::createOffscreen(432, 768);
  renderer->setSkipUnchanged(false);
  renderer->setRectangleCopies(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    renderer->beginFrame();
    scene->visit(*renderer, engine::AffineTransform());
    renderer->endFrame();
  }
  reportSdlCalls(state, renderer->getLastSdlDrawCalls());
  state.counters["batches"] = renderer->getLastFrameStats().drawCalls;
  state.counters["quads"] = renderer->getLastFrameStats().quads;
  state.counters["copied_quads"] = renderer->getLastCopiedQuads();
  scene->release();
}

// Raw SDL drawing the 100 x 100 board's 10,000 blocks into the same kind of target, in the ways
// the engine can: `Copies` as one unscaled copy per block from a picture scaled once to the
// block's size (what the engine does on a software target: it keeps each picture scaled to each
// size it is drawn at), `ScaledCopies` as one copy per block scaled from the atlas page on the
// fly, `Geometry` as one textured triangle call for the whole board (the engine with
// copy_min_px:-1). Before timing, each side's picture is checked against the engine's picture of
// the same board drawn the same way, so both sides are known to draw the same thing.
class RawBoard {
 public:
  RawBoard() {
    const auto& pictures = blockPictures();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 432, 768, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Surface* page = pictures[0]->getPage()->getSurface();
    texture_ = SDL_CreateTextureFromSurface(renderer_, page);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    const SDL_Color white{255, 255, 255, 255};
    // A block's edges in target pixels; a copy covers the pixels whose centres lie inside them.
    auto pixel = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    for (int r = 0; r < kSide; ++r) {
      for (int c = 0; c < kSide; ++c) {
        const engine::Texture& t = *pictures[(r * 7 + c) % kTypes];
        if (t.getPage() != pictures[0]->getPage()) std::abort();  // one page, one texture
        const float x0 = static_cast<float>(c) * kCell, x1 = x0 + kCell;
        const float y1 = 768.0f - static_cast<float>(r) * kCell, y0 = y1 - kCell;
        const int px0 = pixel(x0), px1 = pixel(x1), py0 = pixel(y0), py1 = pixel(y1);
        const SDL_Rect src{t.getPageX(), t.getPageY(), 100, 100};
        copies_.push_back({src,
                           SDL_FRect{static_cast<float>(px0), static_cast<float>(py0),
                                     static_cast<float>(px1 - px0), static_cast<float>(py1 - py0)},
                           scaledTo(src, px1 - px0, py1 - py0)});
        const float u0 = t.u(0), u1 = t.u(100), v0 = t.v(0), v1 = t.v(100);
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{x0, y1}, white, {u0, v1}});
        vertices_.push_back({{x1, y1}, white, {u1, v1}});
        vertices_.push_back({{x1, y0}, white, {u1, v0}});
        vertices_.push_back({{x0, y0}, white, {u0, v0}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
      }
    }
  }
  ~RawBoard() {
    for (auto& [key, scaled] : scaled_) SDL_DestroyTexture(scaled);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  RawBoard(const RawBoard&) = delete;
  RawBoard& operator=(const RawBoard&) = delete;

  // One frame; returns the SDL drawing calls it made.
  int drawCopies() {
    clear();
    for (const Copy& copy : copies_) {
      const SDL_Rect part{0, 0, static_cast<int>(copy.dst.w), static_cast<int>(copy.dst.h)};
      SDL_RenderCopyF(renderer_, copy.scaled, &part, &copy.dst);
    }
    SDL_RenderPresent(renderer_);
    return 1 + static_cast<int>(copies_.size());
  }
  int drawScaledCopies() {
    clear();
    for (const Copy& copy : copies_) SDL_RenderCopyF(renderer_, texture_, &copy.src, &copy.dst);
    SDL_RenderPresent(renderer_);
    return 1 + static_cast<int>(copies_.size());
  }
  int drawGeometry() {
    clear();
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    SDL_RenderPresent(renderer_);
    return 2;
  }

  // Whether this target now shows exactly what the engine draws with the given copy setting.
  bool matchesEngine(int copyMinPixels) {
    engine::Scene* scene = buildBoard(kSide, kSide, kCell, true);
    auto engineTarget = engine::SdlRenderer::createOffscreen(432, 768);
    engineTarget->setRectangleCopies(copyMinPixels);
    engineTarget->beginFrame();
    scene->visit(*engineTarget, engine::AffineTransform());
    engineTarget->endFrame();
    scene->release();
    const std::vector<std::uint32_t> expected = engineTarget->readPixels();
    SDL_RenderFlush(renderer_);
    for (int y = 0; y < 768; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(target_->pixels) + y * target_->pitch;
      if (std::memcmp(row, expected.data() + static_cast<std::size_t>(y) * 432, 432 * 4) != 0) {
        return false;
      }
    }
    return true;
  }

 private:
  struct Copy {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Texture* scaled;  // the picture already scaled to dst's size
  };
  // The picture at `src` scaled once to width x height, as the engine keeps it.
  SDL_Texture* scaledTo(const SDL_Rect& src, int width, int height) {
    SDL_Texture*& scaled = scaled_[{src.x, src.y, width, height}];
    if (scaled) return scaled;
    scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, scaled);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(renderer_, texture_, &src, &whole);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    return scaled;
  }
  void clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::map<std::array<int, 4>, SDL_Texture*> scaled_;
  std::vector<Copy> copies_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

void BM_BoardFrameRawSdlCopies(benchmark::State& state) {
  RawBoard board;
  board.drawCopies();
  if (!board.matchesEngine(0)) {
    state.SkipWithError("the raw copies draw another picture than the engine");
    return;
  }
  int calls = 0;
  for (auto _ : state) calls = board.drawCopies();
  reportSdlCalls(state, calls);
}

void BM_BoardFrameRawSdlScaledCopies(benchmark::State& state) {
  RawBoard board;
  board.drawScaledCopies();
  if (!board.matchesEngine(0)) {
    state.SkipWithError("the raw scaled copies draw another picture than the engine");
    return;
  }
  int calls = 0;
  for (auto _ : state) calls = board.drawScaledCopies();
  reportSdlCalls(state, calls);
}

void BM_BoardFrameRawSdlGeometry(benchmark::State& state) {
  RawBoard board;
  board.drawGeometry();
  if (!board.matchesEngine(-1)) {
    state.SkipWithError("the raw triangles draw another picture than the engine");
    return;
  }
  int calls = 0;
  for (auto _ : state) calls = board.drawGeometry();
  reportSdlCalls(state, calls);
}

// 20,000 visible sprites (a 100 x 200 grid of 2-pixel cells) visited and batched, not drawn.
void BM_VisitBatchNullEngine(benchmark::State& state) {
  engine::Scene* scene = buildBoard(200, 100, 3.84f, false);
  engine::NullRenderer renderer(432, 768);
  for (auto _ : state) {
    renderer.beginFrame();
    scene->visit(renderer, engine::AffineTransform());
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.getLastFrameStats().quads);
  }
  state.counters["ns_per_sprite"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 20000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["draw_calls"] = renderer.getLastFrameStats().drawCalls;
  scene->release();
}

// The same vertex arrays built by hand from plain positions: the floor for any engine.
void BM_VisitBatchByHand(benchmark::State& state) {
  const auto& pictures = blockPictures();
  struct Block {
    float x, y, scale;
    const engine::Texture* texture;
  };
  std::vector<Block> blocks;
  for (int r = 0; r < 200; ++r) {
    for (int c = 0; c < 100; ++c) {
      blocks.push_back({(static_cast<float>(c) + 0.5f) * 3.84f,
                        (static_cast<float>(r) + 0.5f) * 3.84f, 0.0384f,
                        pictures[(r * 7 + c) % kTypes].get()});
    }
  }
  std::vector<SDL_Vertex> vertices(blocks.size() * 4);
  for (auto _ : state) {
    SDL_Vertex* v = vertices.data();
    for (const Block& b : blocks) {
      const float half = 50.0f * b.scale;
      const float x0 = b.x - half, x1 = b.x + half;
      const float y0 = 768.0f - (b.y - half), y1 = 768.0f - (b.y + half);
      const float u0 = b.texture->u(0), u1 = b.texture->u(100);
      const float v0 = b.texture->v(0), v1 = b.texture->v(100);
      const SDL_Color white{255, 255, 255, 255};
      *v++ = {{x0, y0}, white, {u0, v1}};
      *v++ = {{x1, y0}, white, {u1, v1}};
      *v++ = {{x1, y1}, white, {u1, v0}};
      *v++ = {{x0, y1}, white, {u0, v0}};
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_sprite"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 20000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::string benchFont() { return std::string(TUMBRIX_ASSETS_DIR) + "/font.ttf"; }

// A 20-character outlined label once its font, size and outline have been used.
void BM_OutlinedLabelCreate(benchmark::State& state) {
  const std::string font = benchFont();
  const std::string text = "Combo of the day: 42";
  {
    engine::Label* warm = engine::Label::createWithTTF(text, font, 48);
    warm->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    engine::AutoreleasePool::getInstance().clear();
  }
  for (auto _ : state) {
    engine::Label* label = engine::Label::createWithTTF(text, font, 48);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    benchmark::DoNotOptimize(label);
    state.PauseTiming();
    engine::AutoreleasePool::getInstance().clear();
    state.ResumeTiming();
  }
}

// The same label at a font size no label has used yet: its glyphs and their outlines are
// rendered, as for the first label of a size on a new screen. With font_in_use:1 another size of
// the font is open (the usual case: the file has been read already); with 0 even the font file is
// read afresh, as for the very first label of the program.
void BM_OutlinedLabelCreateCold(benchmark::State& state) {
  const std::string font = benchFont();
  const std::string text = "Combo of the day: 42";
  std::shared_ptr<engine::FontAtlas> otherSize;
  for (auto _ : state) {
    state.PauseTiming();
    engine::AutoreleasePool::getInstance().clear();
    engine::FontAtlas::clearCache();
    otherSize.reset();
    if (state.range(0) != 0) otherSize = engine::FontAtlas::get(font, 20, 0);
    state.ResumeTiming();
    engine::Label* label = engine::Label::createWithTTF(text, font, 48);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    benchmark::DoNotOptimize(label);
  }
  engine::AutoreleasePool::getInstance().clear();
}

}  // namespace

// The board pair runs many short repetitions: on a shared machine only the medians of interleaved
// runs (--benchmark_enable_random_interleaving=true) compare fairly.
BENCHMARK(BM_BoardFrameEngine)
    ->Arg(0)
    ->Arg(64)
    ->Arg(-1)
    ->ArgNames({"copy_min_px"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardFrameRawSdlCopies)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardFrameRawSdlScaledCopies)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardFrameRawSdlGeometry)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_VisitBatchNullEngine)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_VisitBatchByHand)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OutlinedLabelCreate)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OutlinedLabelCreateCold)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"font_in_use"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
