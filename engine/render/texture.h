#pragma once

#include <memory>
#include <string>

namespace engine {

class TexturePage;

// A picture as the game sees it: its own size, wherever its pixels live. Small pictures share an
// atlas page with others, so sprites of different pictures can still be drawn in one batch.
class Texture {
 public:
  Texture(std::shared_ptr<TexturePage> page, int x, int y, int width, int height, std::string path);

  const std::shared_ptr<TexturePage>& getPage() const { return page_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // Where the picture sits in its page, in page pixels.
  int getPageX() const { return x_; }
  int getPageY() const { return y_; }
  // The full path the picture was loaded from (empty for pictures made in memory).
  const std::string& getPath() const { return path_; }
  // Page texture coordinates (0..1) of a point given in this picture's pixels (origin top-left).
  float u(float pictureX) const;
  float v(float pictureY) const;

 private:
  std::shared_ptr<TexturePage> page_;
  int x_;
  int y_;
  int width_;
  int height_;
  std::string path_;
  float invPageWidth_;
  float invPageHeight_;
};

}  // namespace engine
