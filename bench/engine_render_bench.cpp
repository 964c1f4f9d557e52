// What drawing costs on machines without a GPU, measured against raw SDL doing the same work in
// the same run: the largest board, the engine's own per-sprite overhead, and building a label.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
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

// The argument is the smallest rectangle (in pixels) drawn as a picture copy; -1 draws every quad
// as triangles, so the strategies compare in one run.
void BM_BoardFrameEngine(benchmark::State& state) {
  engine::Scene* scene = buildBoard(kSide, kSide, kCell, true);
  auto renderer = engine::SdlRenderer::createOffscreen(432, 768);
  renderer->setRectangleCopies(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    renderer->beginFrame();
    scene->visit(*renderer, engine::AffineTransform());
    renderer->endFrame();
  }
  state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
  state.counters["quads"] = renderer->getLastFrameStats().quads;
  scene->release();
}

// The same 10,000 visible quads straight through SDL: one texture, one geometry call.
void BM_BoardFrameRawSdl(benchmark::State& state) {
  const auto& pictures = blockPictures();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 432, 768, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_Surface* page = pictures[0]->getPage()->getSurface();
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, page);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      const engine::Texture& t = *pictures[(r * 7 + c) % kTypes];
      const float x0 = static_cast<float>(c) * kCell, x1 = x0 + kCell;
      const float y1 = 768.0f - static_cast<float>(r) * kCell, y0 = y1 - kCell;
      const float u0 = t.u(0), u1 = t.u(100), v0 = t.v(0), v1 = t.v(100);
      const int base = static_cast<int>(vertices.size());
      const SDL_Color white{255, 255, 255, 255};
      vertices.push_back({{x0, y1}, white, {u0, v1}});
      vertices.push_back({{x1, y1}, white, {u1, v1}});
      vertices.push_back({{x1, y0}, white, {u1, v0}});
      vertices.push_back({{x0, y0}, white, {u0, v0}});
      indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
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
BENCHMARK(BM_BoardFrameRawSdl)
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
