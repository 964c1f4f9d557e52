/*
 * Keeps one sprite per page and an extra one for the selected page, all drawn from a single shared
 * disc texture and coloured per sprite. The setters change one value and then call relayout(),
 * which works out the row's width, places and colours the dots, and hides the plain dot at the
 * selected index.
 */
#include "engine/ui/page_indicator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine::ui {

namespace {

constexpr int kDiscPixels = 64;
constexpr const char* kDiscKey = "engine-ui:indicator-disc";

// A white disc with a soft one-pixel rim, made once and tinted per dot.
std::shared_ptr<Texture> discTexture() {
  TextureCache& cache = TextureCache::getInstance();
  // Looking the disc up by key lets every dot of every indicator share one texture; it is drawn
  // only when the cache does not have it.
  if (auto known = cache.getTextureForKey(kDiscKey)) return known;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kDiscPixels, kDiscPixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return nullptr;
  SDL_LockSurface(s);
  const float r = kDiscPixels * 0.5f;
  for (int y = 0; y < kDiscPixels; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kDiscPixels; ++x) {
      // Measures from the pixel's centre to the disc's. With a radius of 32, pixel (0, 31) is
      // about 31.5 away, which gives an alpha of about 0.5 and a stored 126; a corner pixel is
      // about 44.5 away and clamps to 0.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const float alpha = std::clamp(r - d, 0.f, 1.f);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(alpha * 255));
    }
  }
  SDL_UnlockSurface(s);
  auto texture = cache.addSurface(s, kDiscKey);
  SDL_FreeSurface(s);
  return texture;
}

}  // namespace

PageIndicator* PageIndicator::create() {
  auto* indicator = new PageIndicator();
  return autoreleaseIfInitialised(indicator, indicator->init());
}

bool PageIndicator::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  selectedDot_ = makeDot();
  // Failing here means that an indicator which did initialise has its selected dot.
  if (selectedDot_ == nullptr) return false;
  addChild(selectedDot_, 1);
  relayout();
  return true;
}

Sprite* PageIndicator::makeDot() const { return Sprite::createWithTexture(discTexture()); }

// Dots are added and dropped at the end, so the remaining ones are reused. If a sprite cannot be
// made the loop stops, and getPageCount() then reports fewer than asked for. The selected index is
// not clamped here, which is why PageView calls setSelectedIndex() straight afterwards.
void PageIndicator::setPageCount(int count) {
  count = std::max(0, count);
  while (static_cast<int>(dots_.size()) > count) {
    dots_.back()->removeFromParent();
    dots_.pop_back();
  }
  while (static_cast<int>(dots_.size()) < count) {
    Sprite* dot = makeDot();
    if (dot == nullptr) break;
    addChild(dot, 0);
    dots_.push_back(dot);
  }
  relayout();
}

void PageIndicator::setSelectedIndex(int index) {
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs a lower
  // bound that is not above the upper one.
  selected_ = std::clamp(index, 0, std::max(0, getPageCount() - 1));
  relayout();
}

void PageIndicator::setSpaceBetweenDots(float space) {
  space_ = std::max(0.f, space);
  relayout();
}

void PageIndicator::setDotSize(float diameter) {
  dotSize_ = std::max(0.f, diameter);
  relayout();
}

void PageIndicator::setDotColor(const Color3B& color) {
  dotColor_ = color;
  relayout();
}

void PageIndicator::setSelectedDotColor(const Color3B& color) {
  selectedColor_ = color;
  relayout();
}

void PageIndicator::setDotOpacity(std::uint8_t opacity) {
  dotOpacity_ = opacity;
  relayout();
}

void PageIndicator::setSelectedDotOpacity(std::uint8_t opacity) {
  selectedOpacity_ = opacity;
  relayout();
}

void PageIndicator::relayout() {
  const int n = getPageCount();
  // Three dots of size 10 with a gap of 8 make a row 46 wide, with centres at 5, 23 and 41.
  const float width = n > 0 ? n * dotSize_ + (n - 1) * space_ : 0.f;
  setContentSize(Size(width, dotSize_));
  const auto place = [&](Sprite* dot, int i, const Color3B& color, std::uint8_t opacity) {
    const float picture = dot->getContentSize().width;
    // Scales the picture to the wanted diameter: a 64-pixel disc shown at size 10 gets about 0.16.
    dot->setScale(picture > 0 ? dotSize_ / picture : 1.f);
    dot->setPosition(Vec2(dotSize_ * 0.5f + i * (dotSize_ + space_), dotSize_ * 0.5f));
    dot->setColor(color);
    dot->setOpacity(opacity);
  };
  for (int i = 0; i < n; ++i) {
    place(dots_[i], i, dotColor_, dotOpacity_);
    // The selected dot replaces its page's dot, so a translucent colour is not mixed with it.
    dots_[i]->setVisible(i != selected_);
  }
  if (selectedDot_ == nullptr) return;
  selectedDot_->setVisible(n > 0);
  if (n > 0) place(selectedDot_, selected_, selectedColor_, selectedOpacity_);
}

}  // namespace engine::ui
