#include "engine/render/font_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_set>

#include "engine/render/asset_path.h"
#include "engine/render/render_log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_page.h"

namespace engine {

namespace {

constexpr int kGlyphPageSize = 1024;
// A glyph image larger than this on either side is not drawn. A real font at the largest size a
// label asks for stays well inside; a damaged one can declare advances of tens of thousands of
// pixels, and its glyph would cost a surface and a page of gigabytes.
constexpr int kMaxGlyphSide = 2 * kGlyphPageSize;
constexpr int kMaxFontSize = 1024;
constexpr int kMaxOutline = 64;
// Font files are a few hundred kilobytes; one beyond this is not read into memory.
constexpr Sint64 kMaxFontFileBytes = 64LL << 20;
// A label needing at least this many new glyphs has them rendered on several threads at once.
constexpr std::size_t kParallelGlyphs = 4;

using AtlasKey = std::tuple<std::string, int, int>;

// The page glyphs are being packed into, shared by every font, size and outline: a screen's text
// in a few pages (and so a few draw calls), and no page of its own for an atlas that holds a
// handful of glyphs.
struct GlyphPage {
  std::shared_ptr<TexturePage> page;
  std::shared_ptr<Texture> texture;
  std::unique_ptr<AtlasPacker> packer;
};

GlyphPage& currentGlyphPage() {
  static GlyphPage current;
  return current;
}

std::map<AtlasKey, std::shared_ptr<FontAtlas>>& atlases() {
  static std::map<AtlasKey, std::shared_ptr<FontAtlas>> cache;
  return cache;
}

}  // namespace

// A font file's bytes, read once and shared by every size and outline of it while any is open.
// FreeType reads a face's tables and each glyph's outline on demand; from a file that is a seek
// and a read each time, from memory a copy. The glyph helpers' fonts of the file stay with it
// between labels: opening a face (and shaping with it for the first time) costs more than
// rendering a label's glyphs, and a helper changes its font's size and outline instead.
struct FontFile {
  std::vector<char> bytes;
  std::mutex lock;
  struct Spare {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  std::vector<Spare> spares;  // helper fonts not rendering at the moment

  ~FontFile();
};

namespace {

using FontBytes = std::shared_ptr<FontFile>;

FontBytes fontBytes(const std::string& path) {
  static std::map<std::string, std::weak_ptr<FontFile>> loaded;
  if (FontBytes known = loaded[path].lock()) return known;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  const Sint64 size = SDL_RWsize(file);
  auto bytes = std::make_shared<FontFile>();
  if (size > 0 && size <= kMaxFontFileBytes) {
    bytes->bytes.resize(static_cast<std::size_t>(size));
    if (SDL_RWread(file, bytes->bytes.data(), 1, bytes->bytes.size()) != bytes->bytes.size()) {
      bytes->bytes.clear();
    }
  }
  SDL_RWclose(file);
  if (bytes->bytes.empty()) return nullptr;
  loaded[path] = bytes;
  return bytes;
}

// The font renderer's faces share one FreeType library, which allows faces to be used on
// different threads at once but not to be made or dropped at the same time: every open, close and
// outline setting (which makes a stroker in the library) holds this lock.
std::mutex& faceLock() {
  static std::mutex lock;
  return lock;
}

// Opens the font from its bytes in memory, with the hinting or the outline an atlas draws with;
// the caller keeps the bytes alive while it is open.
TTF_Font* openFont(const FontBytes& file, int size, int outline) {
  if (!file) return nullptr;
  SDL_RWops* memory =
      SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
  if (!memory) return nullptr;
  std::lock_guard<std::mutex> hold(faceLock());
  TTF_Font* font = TTF_OpenFontRW(memory, 1, size);
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  if (font && outline == 0) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

void closeFont(void* font) {
  if (!font || !TTF_WasInit()) return;
  std::lock_guard<std::mutex> hold(faceLock());
  TTF_CloseFont(static_cast<TTF_Font*>(font));
}

// A helper's font of the file at this size and outline, drawing as openFont's would: a spare one
// set to them, or a new one.
FontFile::Spare borrowFont(FontFile& file, int size, int outline) {
  FontFile::Spare spare;
  {
    std::lock_guard<std::mutex> hold(file.lock);
    if (!file.spares.empty()) {
      spare = file.spares.back();
      file.spares.pop_back();
    }
  }
  if (!spare.font) {
    std::shared_ptr<FontFile> unowned(std::shared_ptr<FontFile>(), &file);
    return FontFile::Spare{openFont(unowned, size, outline), size};
  }
  if (spare.size != size) {
    if (TTF_SetFontSize(spare.font, size) != 0) {
      closeFont(spare.font);
      return FontFile::Spare{};
    }
    spare.size = size;
  }
  if (TTF_GetFontOutline(spare.font) != outline) {
    std::lock_guard<std::mutex> hold(faceLock());
    TTF_SetFontOutline(spare.font, outline);
  }
  const int hinting = outline > 0 ? TTF_HINTING_NORMAL : TTF_HINTING_LIGHT;
  if (TTF_GetFontHinting(spare.font) != hinting) TTF_SetFontHinting(spare.font, hinting);
  return spare;
}

void giveBackFont(FontFile& file, FontFile::Spare spare) {
  if (!spare.font) return;
  std::lock_guard<std::mutex> hold(file.lock);
  file.spares.push_back(spare);
}

}  // namespace

FontFile::~FontFile() {
  for (Spare& spare : spares) closeFont(spare.font);
}

namespace {

// Glyph images a label needs, rendered by whichever threads get to them first: the main thread
// with the atlas's own font, each helper with a font of its own opened from the same bytes. The
// run is shared, so a helper that wakes up after the work is done touches nothing of the atlas.
struct GlyphRun {
  FontBytes bytes;
  int size = 0;
  int outline = 0;
  // Outlines whose glyphs the main thread has found drawable with the plain font: measuring
  // them again with the outlined font would stroke each outline once more.
  bool sizesChecked = false;
  std::vector<char32_t> codePoints;
  std::vector<FontAtlas::Rendered> images;
  std::vector<char> rendered;  // 1 where images holds the glyph's picture
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::condition_variable allDone;
  std::size_t finished = 0;

  void finish() {
    std::lock_guard<std::mutex> hold(lock);
    if (++finished == codePoints.size()) allDone.notify_all();
  }
};

FontAtlas::Rendered renderImage(TTF_Font* font, char32_t codePoint);

// Whether a glyph with these plain metrics, given the outline, fits the largest image drawn. The
// rendered surface spans the advance (or the ink, when wider) and the font's height.
bool fitsGlyphSide(TTF_Font* font, int minX, int maxX, int advance, int outline) {
  const long long wide = std::max<long long>(advance, static_cast<long long>(maxX) - std::min(minX, 0));
  const long long high = TTF_FontHeight(font);
  return wide + 2LL * outline <= kMaxGlyphSide && high + 2LL * outline <= kMaxGlyphSide;
}

// Takes glyphs of the run until none is left. `font` is the atlas's font on the main thread;
// helpers pass null and open their own once they have taken a glyph.
void renderPart(GlyphRun& run, TTF_Font* font) {
  const bool own = font == nullptr;
  FontFile::Spare borrowed;
  for (std::size_t i; (i = run.next.fetch_add(1)) < run.codePoints.size();) {
    if (!font) {
      borrowed = borrowFont(*run.bytes, run.size, run.outline);
      font = borrowed.font;
    }
    if (font) {
      int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
      const auto cp = static_cast<Uint32>(run.codePoints[i]);
      // Glyphs too large for a page are left to the atlas, which keeps them blank.
      if (run.sizesChecked) {
        run.images[i] = renderImage(font, run.codePoints[i]);
        run.rendered[i] = 1;
      } else if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0 &&
                 fitsGlyphSide(font, minX, maxX, advance, run.outline)) {
        run.images[i] = renderImage(font, run.codePoints[i]);
        run.rendered[i] = 1;
      }
    }
    run.finish();
  }
  if (own) giveBackFont(*run.bytes, borrowed);
}

// A few threads that render glyph images beside the main thread when a label needs several new
// glyphs at once. They render into plain pictures; only the main thread puts pictures on pages
// (and so on the screen).
class GlyphWorkers {
 public:
  static GlyphWorkers& instance() {
    static GlyphWorkers workers;
    return workers;
  }
  // Threads besides the caller (none on a single-core machine).
  int count() const { return static_cast<int>(threads_.size()); }
  // Renders the run on the calling thread with `font` and on every helper that is free, and
  // returns when every glyph of it is done. Helpers that come late find nothing left to take.
  void render(const std::shared_ptr<GlyphRun>& run, TTF_Font* font) {
    if (!threads_.empty()) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        current_ = run;
        ++generation_;
      }
      wake_.notify_all();
    }
    renderPart(*run, font);
    {
      std::unique_lock<std::mutex> hold(run->lock);
      run->allDone.wait(hold, [&] { return run->finished == run->codePoints.size(); });
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (current_ == run) current_.reset();
  }

 private:
  GlyphWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    const int helpers = cores > 1 ? static_cast<int>(std::min(cores - 1, 3u)) : 0;
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { serve(); });
  }
  ~GlyphWorkers() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  void serve() {
    std::uint64_t seen = 0;
    for (;;) {
      std::shared_ptr<GlyphRun> run;
      {
        std::unique_lock<std::mutex> hold(lock_);
        wake_.wait(hold, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        run = current_;
      }
      if (run) renderPart(*run, nullptr);
    }
  }

  std::vector<std::thread> threads_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::shared_ptr<GlyphRun> current_;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
};

bool ensureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    renderLog(std::string("FontAtlas: cannot start the font renderer: ") + TTF_GetError());
    return false;
  }
  return true;
}

// Turns the rendered glyph into a white RGBA32 picture keeping its coverage in alpha, trimmed of
// its empty border. Returns null for a fully blank glyph; dx/dy receive how much was trimmed.
SDL_Surface* whiteTrimmed(SDL_Surface* rendered, int& dx, int& dy) {
  // The font renderer's blended glyphs are 32-bit with alpha; anything else is converted first.
  SDL_Surface* source = rendered;
  if (SDL_BITSPERPIXEL(rendered->format->format) != 32 || rendered->format->Amask == 0) {
    source = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!source) return nullptr;
  }
  const Uint32 mask = source->format->Amask;
  const int shift = source->format->Ashift;
  auto row = [&](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(source->pixels) +
                                           y * source->pitch);
  };
  int minX = source->w, minY = source->h, maxX = -1, maxY = -1;
  for (int y = 0; y < source->h; ++y) {
    const Uint32* pixels = row(y);
    int first = 0;
    while (first < source->w && (pixels[first] & mask) == 0) ++first;
    if (first == source->w) continue;
    int last = source->w - 1;
    while ((pixels[last] & mask) == 0) --last;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    if (maxY < 0) minY = y;
    maxY = y;
  }
  SDL_Surface* trimmed = nullptr;
  if (maxX >= 0) {
    const int w = maxX - minX + 1;
    const int h = maxY - minY + 1;
    trimmed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (trimmed) {
      for (int y = 0; y < h; ++y) {
        const Uint32* in = row(minY + y) + minX;
        auto* out = static_cast<std::uint8_t*>(trimmed->pixels) + y * trimmed->pitch;
        for (int x = 0; x < w; ++x, out += 4) {
          out[0] = out[1] = out[2] = 255;
          out[3] = static_cast<std::uint8_t>((in[x] & mask) >> shift);
        }
      }
    }
    dx = minX;
    dy = minY;
  }
  if (source != rendered) SDL_FreeSurface(source);
  return trimmed;
}

// Two box-blur passes per axis approximate a gaussian well enough for a text shadow.
void blurAlpha(SDL_Surface* s, int radius) {
  if (radius <= 0) return;
  const int w = s->w;
  const int h = s->h;
  std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
  auto alpha = [&](int x, int y) -> std::uint8_t& {
    return static_cast<std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) line[x] = alpha(x, y);
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += (x + k >= 0 && x + k < w) ? line[x + k] : 0;
        alpha(x, y) = static_cast<std::uint8_t>(sum / (2 * radius + 1));
      }
    }
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) line[y] = alpha(x, y);
      for (int y = 0; y < h; ++y) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += (y + k >= 0 && y + k < h) ? line[y + k] : 0;
        alpha(x, y) = static_cast<std::uint8_t>(sum / (2 * radius + 1));
      }
    }
  }
}

}  // namespace

std::shared_ptr<FontAtlas> FontAtlas::get(const std::string& fontName, int size, int outline) {
  size = std::clamp(size, 1, kMaxFontSize);
  outline = std::clamp(outline, 0, kMaxOutline);
  const std::string path = resolveAssetPath(fontName);
  const AtlasKey key{path.empty() ? fontName : path, size, outline};
  auto it = atlases().find(key);
  if (it != atlases().end()) return it->second;
  if (path.empty()) {
    renderLog("FontAtlas: font not found: " + fontName);
    return nullptr;
  }
  if (!ensureTtf()) return nullptr;
  std::shared_ptr<FontAtlas> atlas(new FontAtlas());
  if (outline > 0) {
    // An outlined atlas measures and fills with the plain atlas of its size and renders only
    // the outlines itself.
    atlas->base_ = get(fontName, size, 0);
    if (!atlas->base_) return nullptr;
    atlas->file_ = atlas->base_->file_;
    atlas->font_ = atlas->base_->font_;
    atlas->outlineFont_ = openFont(atlas->file_, size, outline);
    if (!atlas->outlineFont_) {
      renderLog("FontAtlas: cannot read font " + fontName + ": " + TTF_GetError());
      return nullptr;
    }
  } else {
    atlas->file_ = fontBytes(path);
    if (!atlas->file_) {
      renderLog("FontAtlas: cannot read font " + fontName);
      return nullptr;
    }
    atlas->font_ = openFont(atlas->file_, size, 0);
    if (!atlas->font_) {
      renderLog("FontAtlas: cannot read font " + fontName + ": " + TTF_GetError());
      return nullptr;
    }
  }
  auto* font = static_cast<TTF_Font*>(atlas->font_);
  atlas->size_ = size;
  atlas->outline_ = outline;
  atlas->ascent_ = static_cast<float>(TTF_FontAscent(font));
  atlas->descent_ = static_cast<float>(TTF_FontDescent(font));
  atlas->lineHeight_ = static_cast<float>(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)));
  atlases()[key] = atlas;
  return atlas;
}

bool FontAtlas::canRead(const std::string& fontName, std::string& why) {
  const std::string path = resolveAssetPath(fontName);
  if (path.empty()) {
    why = "file not found";
    return false;
  }
  if (!ensureTtf()) {
    why = TTF_GetError();
    return false;
  }
  std::lock_guard<std::mutex> hold(faceLock());
  TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
  if (!font) {
    why = TTF_GetError();
    return false;
  }
  TTF_CloseFont(font);
  return true;
}

void FontAtlas::clearCache() {
  atlases().clear();
  currentGlyphPage() = GlyphPage();  // pages stay while glyphs on them are drawn
}

namespace {
std::function<bool(const std::string&)>& keepAtlasWhenUnused() {
  static std::function<bool(const std::string&)> keep;
  return keep;
}
}  // namespace

void FontAtlas::setKeepWhenUnused(std::function<bool(const std::string& fontName)> keep) {
  keepAtlasWhenUnused() = std::move(keep);
}

void FontAtlas::startNewPage() { currentGlyphPage() = GlyphPage{}; }

std::size_t FontAtlas::releaseUnused() {
  const auto& keep = keepAtlasWhenUnused();
  if (!keep) return 0;
  std::size_t released = 0;
  // An outlined atlas holds its plain one, which is free to go only after it.
  for (bool more = true; more;) {
    more = false;
    for (auto it = atlases().begin(); it != atlases().end();) {
      if (it->second.use_count() == 1 && !keep(std::get<0>(it->first))) {
        it = atlases().erase(it);
        ++released;
        more = true;
      } else {
        ++it;
      }
    }
  }
  return released;
}

FontAtlas::~FontAtlas() {
  if (!base_) closeFont(font_);  // else the base's
  closeFont(outlineFont_);
  for (auto& [codePoint, image] : prepared_) SDL_FreeSurface(static_cast<SDL_Surface*>(image.surface));
}

GlyphImage FontAtlas::store(void* surfacePtr, float left, float top) {
  auto* surface = static_cast<SDL_Surface*>(surfacePtr);
  GlyphImage image;
  if (!surface) return image;
  int x = 0;
  int y = 0;
  GlyphPage& into = currentGlyphPage();
  if (!into.page || !into.packer->insert(surface->w, surface->h, x, y)) {
    const int side = std::max(kGlyphPageSize, std::max(surface->w, surface->h) + 2);
    into.page = std::make_shared<TexturePage>(side, side);
    into.texture = std::make_shared<Texture>(into.page, 0, 0, side, side, "");
    into.packer = std::make_unique<AtlasPacker>(side, side, 1);
    if (!into.page->valid() || !into.packer->insert(surface->w, surface->h, x, y)) {
      SDL_FreeSurface(surface);
      return image;
    }
  }
  into.page->blit(surface, x, y, false);
  image.page = into.page;
  image.pageX = x;
  image.pageY = y;
  image.width = surface->w;
  image.height = surface->h;
  image.left = left;
  image.top = top;
  const auto w = static_cast<float>(surface->w);
  const auto h = static_cast<float>(surface->h);
  image.frame = SpriteFrame::create(into.texture, static_cast<float>(x), static_cast<float>(y), w,
                                    h, false, 0, 0, w, h);
  SDL_FreeSurface(surface);
  return image;
}

namespace {

// The glyph image this atlas draws itself (the outline of an outlined atlas, else the filled
// shape), white and trimmed; null surface for a blank glyph.
FontAtlas::Rendered renderImage(TTF_Font* font, char32_t codePoint) {
  FontAtlas::Rendered out;
  const SDL_Color white{255, 255, 255, 255};
  if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), white)) {
    out.surface = whiteTrimmed(rendered, out.dx, out.dy);
    SDL_FreeSurface(rendered);
  }
  return out;
}

}  // namespace

bool FontAtlas::drawable(char32_t codePoint) {
  auto* font = static_cast<TTF_Font*>(font_);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  return TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY,
                            &advance) == 0 &&
         fitsGlyphSide(font, minX, maxX, advance, outline_);
}

FontAtlas::Rendered FontAtlas::takeRendered(char32_t codePoint) {
  auto it = prepared_.find(codePoint);
  if (it == prepared_.end()) {
    return renderImage(static_cast<TTF_Font*>(outlineFont_ ? outlineFont_ : font_), codePoint);
  }
  const Rendered image = it->second;
  prepared_.erase(it);
  return image;
}

void FontAtlas::prepare(std::u32string_view codePoints) {
  if (base_) base_->prepare(codePoints);
  GlyphWorkers& workers = GlyphWorkers::instance();
  if (workers.count() == 0) return;  // each glyph is rendered when asked for
  auto run = std::make_shared<GlyphRun>();
  std::unordered_set<char32_t> seen;
  for (char32_t cp : codePoints) {
    if (cp == U'\n' || !seen.insert(cp).second) continue;
    if (glyphs_.count(cp) != 0 || prepared_.count(cp) != 0) continue;
    // The plain glyphs are measured already: an outline is rendered only when glyph() will draw
    // it, by the same test.
    if (base_ && !drawable(cp)) continue;
    run->codePoints.push_back(cp);
  }
  run->sizesChecked = base_ != nullptr;
  if (run->codePoints.size() < kParallelGlyphs) return;
  run->bytes = file_;
  run->size = size_;
  run->outline = outline_;
  run->images.resize(run->codePoints.size());
  run->rendered.assign(run->codePoints.size(), 0);
  workers.render(run, static_cast<TTF_Font*>(outlineFont_ ? outlineFont_ : font_));
  for (std::size_t i = 0; i < run->codePoints.size(); ++i) {
    if (run->rendered[i]) prepared_.emplace(run->codePoints[i], run->images[i]);
  }
}

const Glyph& FontAtlas::glyph(char32_t codePoint) {
  auto it = glyphs_.find(codePoint);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  auto* font = static_cast<TTF_Font*>(font_);
  const Uint32 cp = static_cast<Uint32>(codePoint);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.advance = static_cast<float>(advance);
    // The rendered surface spans the advance (or the ink, when wider) and the font's height.
    if (!fitsGlyphSide(font, minX, maxX, advance, outline_)) {
      if (!oversizeLogged_) {
        renderLog("FontAtlas: glyphs too large to draw at size " + std::to_string(size_) +
                  " (a damaged font?); they stay blank");
        oversizeLogged_ = true;
      }
      return glyphs_.emplace(codePoint, std::move(glyph)).first->second;
    }
    // A rendered glyph's surface starts at min(minX, 0) from the pen and at the ascent line.
    const float originX = static_cast<float>(std::min(minX, 0));
    if (base_) {
      // The filled shape is the plain atlas's own image: the same font at the same size draws
      // it alike, and the plain atlas (held by this one) keeps its page.
      glyph.fill = base_->glyph(codePoint).fill;
    } else {
      const Rendered fill = takeRendered(codePoint);
      if (fill.surface) {
        glyph.fill = store(fill.surface, originX + static_cast<float>(fill.dx),
                           ascent_ - static_cast<float>(fill.dy));
      }
    }
    if (outlineFont_) {
      const Rendered ring = takeRendered(codePoint);
      if (ring.surface) {
        const auto o = static_cast<float>(outline_);
        glyph.outline = store(ring.surface, originX - o + static_cast<float>(ring.dx),
                              ascent_ + o - static_cast<float>(ring.dy));
      }
    }
  }
  return glyphs_.emplace(codePoint, std::move(glyph)).first->second;
}

const GlyphImage& FontAtlas::shadow(char32_t codePoint, int blur) {
  blur = std::clamp(blur, 0, 32);
  const std::uint64_t key = (static_cast<std::uint64_t>(blur) << 32) | codePoint;
  auto it = shadows_.find(key);
  if (it != shadows_.end()) return it->second;
  const Glyph& g = glyph(codePoint);
  const GlyphImage& shape = g.outline.width > 0 ? g.outline : g.fill;
  GlyphImage image;
  if (blur == 0 || shape.width == 0) {
    image = shape;
  } else {
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(
        0, shape.width + 4 * blur, shape.height + 4 * blur, 32, SDL_PIXELFORMAT_RGBA32);
    if (padded) {
      SDL_FillRect(padded, nullptr, SDL_MapRGBA(padded->format, 255, 255, 255, 0));
      SDL_Surface* src = shape.page->getSurface();
      for (int y = 0; y < shape.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(padded->pixels) + (y + 2 * blur) * padded->pitch +
                        2 * blur * 4,
                    static_cast<std::uint8_t*>(src->pixels) + (shape.pageY + y) * src->pitch +
                        shape.pageX * 4,
                    static_cast<std::size_t>(shape.width) * 4);
      }
      blurAlpha(padded, blur);
      image = store(padded, shape.left - 2.0f * blur, shape.top + 2.0f * blur);
    }
  }
  return shadows_.emplace(key, std::move(image)).first->second;
}

float FontAtlas::advance(char32_t codePoint) {
  auto known = glyphs_.find(codePoint);
  if (known != glyphs_.end()) return known->second.advance;
  auto it = advances_.find(codePoint);
  if (it != advances_.end()) return it->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, adv = 0;
  TTF_GlyphMetrics32(static_cast<TTF_Font*>(font_), static_cast<Uint32>(codePoint), &minX, &maxX,
                     &minY, &maxY, &adv);
  return advances_[codePoint] = static_cast<float>(adv);
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
      static_cast<TTF_Font*>(font_), static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

}  // namespace engine
