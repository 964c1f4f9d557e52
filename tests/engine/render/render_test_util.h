#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace render_test {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Writes a PNG whose pixel (x, y) (y down) is paint(x, y).
bool writePng(const std::string& path, int w, int h, const std::function<Rgba(int, int)>& paint);
bool writeText(const std::string& path, const std::string& text);
// Reads one pixel of a PNG (y down); alpha 0 and false when the file cannot be read.
bool readPixel(const std::string& path, int x, int y, Rgba& out);
// A decoded PNG kept in memory for many pixel reads.
class Picture {
 public:
  explicit Picture(const std::string& path);
  bool valid() const { return width_ > 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // (x, y) with y down; transparent black outside the picture.
  Rgba at(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};
// Points the engine's file search at a folder.
void useSearchPath(const std::string& dir);
// Collects what the drawing code logs for the life of the object.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  int count(const std::string& fragment) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace render_test
