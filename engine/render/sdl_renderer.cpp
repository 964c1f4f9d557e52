#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>

#include "engine/render/render_log.h"
#include "engine/render/texture_page.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex colour offset");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex uv offset");

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    renderLog(std::string("Renderer: cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, w, h));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    renderLog("Renderer: offscreen size out of range");
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    renderLog(std::string("Renderer: cannot allocate the offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    renderLog(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, width, height));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : Renderer(width, height), renderer_(renderer), surface_(surface) {
  SDL_RendererInfo info;
  accelerated_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                 (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* SdlRenderer::textureFor(const std::shared_ptr<TexturePage>& page) {
  if (!page || !page->valid()) return nullptr;
  auto it = textures_.find(page->getId());
  if (it != textures_.end()) {
    Uploaded& uploaded = it->second;
    if (uploaded.version != page->getVersion()) {
      SDL_Surface* s = page->getSurface();
      SDL_UpdateTexture(uploaded.texture, nullptr, s->pixels, s->pitch);
      uploaded.version = page->getVersion();
    }
    return uploaded.texture;
  }
  SDL_Surface* s = page->getSurface();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (!texture) {
    renderLog(std::string("Renderer: cannot upload a picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, s->pixels, s->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Smooth scaling costs the software rasteriser dearly; it is kept for real graphics hardware.
  SDL_SetTextureScaleMode(texture, accelerated_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  textures_[page->getId()] = Uploaded{page, texture, page->getVersion()};
  return texture;
}

void SdlRenderer::dropStaleTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.page.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::submit(const Frame& frame) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, frame.clear[0], frame.clear[1], frame.clear[2], frame.clear[3]);
  SDL_RenderClear(renderer_);
  const Quad* quads = frame.quads.data.get();
  for (const Command& command : frame.commands) {
    if (command.isClip) {
      if (command.clipEnabled) {
        SDL_Rect rect{command.clip.x, command.clip.y, command.clip.w, command.clip.h};
        SDL_RenderSetClipRect(renderer_, &rect);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      continue;
    }
    if (command.quadCount <= 0) continue;
    SDL_Texture* texture = nullptr;
    if (command.page) {
      texture = textureFor(command.page);
      if (!texture) continue;
    }
    const std::size_t needed = static_cast<std::size_t>(command.quadCount) * 6;
    while (indices_.size() < needed) {
      const int base = static_cast<int>(indices_.size() / 6) * 4;
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    SDL_RenderGeometry(renderer_, texture,
                       reinterpret_cast<const SDL_Vertex*>(quads[command.firstQuad].v),
                       command.quadCount * 4, indices_.data(), command.quadCount * 6);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::endFrame() {
  Renderer::endFrame();
  submit(recordedFrame());
  SDL_RenderPresent(renderer_);
  if (++framesSinceSweep_ >= 120) {
    framesSinceSweep_ = 0;
    dropStaleTextures();
  }
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
  SDL_Surface* picture = surface_;
  if (!picture) {
    // A presented window buffer cannot be read back, so the last frame is drawn into the back
    // buffer once more and read from there: the window's own renderer makes the picture.
    submit(recordedFrame());
    picture =
        SDL_CreateRGBSurfaceWithFormat(0, getWidth(), getHeight(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                         picture->pixels, picture->pitch) != 0) {
      renderLog(std::string("Renderer: cannot read the window for a screenshot: ") +
                SDL_GetError());
      if (picture) SDL_FreeSurface(picture);
      return replayToPng(pngPath);
    }
  } else {
    SDL_RenderFlush(renderer_);
  }
  const bool ok = IMG_SavePNG(picture, pngPath.c_str()) == 0;
  if (!ok) renderLog("Renderer: cannot write the screenshot " + pngPath + ": " + IMG_GetError());
  if (picture != surface_) SDL_FreeSurface(picture);
  return ok;
}

}  // namespace engine
