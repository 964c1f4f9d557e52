/*
 * Maps picture pixels to page texture coordinates, with the page's inverse size computed once.
 */
#include "engine/render/texture.h"

#include "engine/render/texture_page.h"

namespace engine {

Texture::Texture(std::shared_ptr<TexturePage> page, int x, int y, int width, int height,
                 std::string path)
    : page_(std::move(page)), x_(x), y_(y), width_(width), height_(height), path_(std::move(path)) {
  // Reads page_ because the parameter is already moved from. A null or empty page counts as size 1
  // to avoid dividing by zero.
  const int pw = page_ && page_->getWidth() > 0 ? page_->getWidth() : 1;
  const int ph = page_ && page_->getHeight() > 0 ? page_->getHeight() : 1;
  invPageWidth_ = 1.0f / static_cast<float>(pw);
  invPageHeight_ = 1.0f / static_cast<float>(ph);
}

// At x_ 256 on a page 2048 wide, pictureX 128 gives 384 / 2048 = 0.1875.
float Texture::u(float pictureX) const {
  return (static_cast<float>(x_) + pictureX) * invPageWidth_;
}
float Texture::v(float pictureY) const {
  return (static_cast<float>(y_) + pictureY) * invPageHeight_;
}

}  // namespace engine
