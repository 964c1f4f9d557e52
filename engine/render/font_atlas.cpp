#include "engine/render/font_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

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

using AtlasKey = std::tuple<std::string, int, int>;

std::map<AtlasKey, std::shared_ptr<FontAtlas>>& atlases() {
  static std::map<AtlasKey, std::shared_ptr<FontAtlas>> cache;
  return cache;
}

bool ensureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    renderLog(std::string("FontAtlas: cannot start the font renderer: ") + TTF_GetError());
    return false;
  }
  return true;
}

// Converts to RGBA32, turns every pixel white keeping coverage in alpha, and trims the empty
// border. Returns null for a fully blank glyph; dx/dy receive how much was trimmed.
SDL_Surface* whiteTrimmed(SDL_Surface* rendered, int& dx, int& dy) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  int minX = rgba->w, minY = rgba->h, maxX = -1, maxY = -1;
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      std::uint8_t* p = row + x * 4;
      p[0] = p[1] = p[2] = 255;
      if (p[3] != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  if (maxX < 0) {
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  const int w = maxX - minX + 1;
  const int h = maxY - minY + 1;
  SDL_Surface* trimmed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (trimmed) {
    for (int y = 0; y < h; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(trimmed->pixels) + y * trimmed->pitch,
                  static_cast<std::uint8_t*>(rgba->pixels) + (minY + y) * rgba->pitch + minX * 4,
                  static_cast<std::size_t>(w) * 4);
    }
  }
  SDL_FreeSurface(rgba);
  dx = minX;
  dy = minY;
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
  atlas->font_ = TTF_OpenFont(path.c_str(), size);
  if (!atlas->font_) {
    renderLog("FontAtlas: cannot read font " + fontName + ": " + TTF_GetError());
    return nullptr;
  }
  if (outline > 0) {
    atlas->outlineFont_ = TTF_OpenFont(path.c_str(), size);
    if (!atlas->outlineFont_) {
      renderLog("FontAtlas: cannot read font " + fontName + ": " + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontOutline(static_cast<TTF_Font*>(atlas->outlineFont_), outline);
  }
  auto* font = static_cast<TTF_Font*>(atlas->font_);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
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
  TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
  if (!font) {
    why = TTF_GetError();
    return false;
  }
  TTF_CloseFont(font);
  return true;
}

void FontAtlas::clearCache() { atlases().clear(); }

FontAtlas::~FontAtlas() {
  if (TTF_WasInit()) {
    if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
    if (outlineFont_) TTF_CloseFont(static_cast<TTF_Font*>(outlineFont_));
  }
}

GlyphImage FontAtlas::store(void* surfacePtr, float left, float top) {
  auto* surface = static_cast<SDL_Surface*>(surfacePtr);
  GlyphImage image;
  if (!surface) return image;
  int x = 0;
  int y = 0;
  if (!page_ || !packer_->insert(surface->w, surface->h, x, y)) {
    const int side = std::max(kGlyphPageSize, std::max(surface->w, surface->h) + 2);
    page_ = std::make_shared<TexturePage>(side, side);
    pageTexture_ = std::make_shared<Texture>(page_, 0, 0, side, side, "");
    packer_ = std::make_unique<AtlasPacker>(side, side, 1);
    if (!page_->valid() || !packer_->insert(surface->w, surface->h, x, y)) {
      SDL_FreeSurface(surface);
      return image;
    }
  }
  page_->blit(surface, x, y, false);
  image.page = page_;
  image.pageX = x;
  image.pageY = y;
  image.width = surface->w;
  image.height = surface->h;
  image.left = left;
  image.top = top;
  const auto w = static_cast<float>(surface->w);
  const auto h = static_cast<float>(surface->h);
  image.frame = SpriteFrame::create(pageTexture_, static_cast<float>(x), static_cast<float>(y), w,
                                    h, false, 0, 0, w, h);
  SDL_FreeSurface(surface);
  return image;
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
    const long long wide = std::max<long long>(advance, static_cast<long long>(maxX) - std::min(minX, 0));
    const long long high = TTF_FontHeight(font);
    if (wide + 2LL * outline_ > kMaxGlyphSide || high + 2LL * outline_ > kMaxGlyphSide) {
      if (!oversizeLogged_) {
        renderLog("FontAtlas: glyphs too large to draw at size " + std::to_string(size_) +
                  " (a damaged font?); they stay blank");
        oversizeLogged_ = true;
      }
      return glyphs_.emplace(codePoint, std::move(glyph)).first->second;
    }
    const SDL_Color white{255, 255, 255, 255};
    // A rendered glyph's surface starts at min(minX, 0) from the pen and at the ascent line.
    const float originX = static_cast<float>(std::min(minX, 0));
    if (SDL_Surface* fill = TTF_RenderGlyph32_Blended(font, cp, white)) {
      int dx = 0, dy = 0;
      SDL_Surface* trimmed = whiteTrimmed(fill, dx, dy);
      SDL_FreeSurface(fill);
      glyph.fill =
          store(trimmed, originX + static_cast<float>(dx), ascent_ - static_cast<float>(dy));
    }
    if (outlineFont_) {
      auto* outlined = static_cast<TTF_Font*>(outlineFont_);
      if (SDL_Surface* ring = TTF_RenderGlyph32_Blended(outlined, cp, white)) {
        int dx = 0, dy = 0;
        SDL_Surface* trimmed = whiteTrimmed(ring, dx, dy);
        SDL_FreeSurface(ring);
        const auto o = static_cast<float>(outline_);
        glyph.outline = store(trimmed, originX - o + static_cast<float>(dx),
                              ascent_ + o - static_cast<float>(dy));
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
