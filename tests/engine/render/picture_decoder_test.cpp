#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "render_test_util.h"
#include "support/temp_folder.h"

namespace {

using Problem = engine::PictureDecoder::Problem;

std::string le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// A BMP of `width` x `height` 32-bit pixels whose file holds the headers and no pixels (70 bytes
// with the 40-byte info header).
std::string bmp(std::int32_t width, std::int32_t height) {
  std::string info = le32(40) + le32(static_cast<std::uint32_t>(width)) +
                     le32(static_cast<std::uint32_t>(height)) + le16(1) + le16(32) + le32(0) +
                     le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0);
  std::string file = "BM" + le32(70) + le32(0) + le32(54) + info;
  return file + std::string(70 - file.size(), '\0');
}

// The oldest BMP header: 16-bit sides, 24-bit pixels.
std::string bmpCore(unsigned width, unsigned height) {
  return "BM" + le32(64) + le32(0) + le32(26) + le32(12) + le16(width) + le16(height) + le16(1) +
         le16(24) + std::string(38, '\0');
}

// A JPEG whose frame header, after an application segment, states `width` x `height`.
std::string jpeg(unsigned width, unsigned height) {
  std::string app = "\xFF\xE0" + be16(16) + std::string("JFIF\0", 5) + std::string(9, '\0');
  std::string frame = "\xFF\xC0" + be16(17) + "\x08" + be16(height) + be16(width) + "\x03" +
                      std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
  return "\xFF\xD8" + app + frame + "\xFF\xD9";
}

// A GIF whose screen is `screen` pixels square and whose one frame is `frame` pixels square: the
// frame's size, not the screen's, is what a decoder allocates.
std::string gif(unsigned screen, unsigned frame) {
  return "GIF89a" + le16(screen) + le16(screen) + "\x80" + std::string(2, '\0') +
         std::string(6, '\0') + "," + le16(0) + le16(0) + le16(frame) + le16(frame) + '\0' +
         "\x08" + std::string("\x02\x00\x01\x00\x3B", 5);
}

struct HostileCase {
  const char* name;
  std::string bytes;
  Problem problem;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class PictureDecoderHostileTest : public ::testing::TestWithParam<HostileCase> {};

// A small file declaring a huge picture, in any format the decoder would read, is refused from
// its header before the decoder allocates anything of that size; content of a format whose size
// cannot be read first is refused whatever its name.
TEST_P(PictureDecoderHostileTest, IsRefusedBeforeAnyLargeAllocation) {
  test_support::TempFolder folder{"tumbrix-pictures"};
  const std::string path = folder / "level_bg.png";
  ASSERT_TRUE(render_test::writeText(path, GetParam().bytes));
  render_test::LargestAllocation largest;
  engine::PictureDecoder::Result result = engine::PictureDecoder::decode(path);
  EXPECT_EQ(result.rgba, nullptr);
  EXPECT_EQ(result.problem, GetParam().problem);
  EXPECT_LT(render_test::LargestAllocation::value(), 16u << 20);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureDecoderHostileTest,
    ::testing::Values(
        HostileCase{"Bmp20000", bmp(20000, 20000), Problem::SizeOutOfRange},
        HostileCase{"BmpTopDown20000", bmp(20000, -20000), Problem::SizeOutOfRange},
        HostileCase{"BmpNegativeWidth", bmp(-16, 16), Problem::SizeOutOfRange},
        HostileCase{"BmpCore60000", bmpCore(60000, 60000), Problem::SizeOutOfRange},
        HostileCase{"Jpeg60000", jpeg(60000, 60000), Problem::SizeOutOfRange},
        HostileCase{"GifSmallScreenHugeFrame", gif(16, 20000), Problem::Undecodable},
        HostileCase{"PngWithoutImageHeader",
                    std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIEND", 16) + std::string(13, 'x'),
                    Problem::Undecodable}));

// Pictures of the formats read, at sizes in range, still decode to their pixels.
TEST(PictureDecoderTest, PngAndBmpInRangeDecode) {
  test_support::TempFolder folder{"tumbrix-pictures"};
  ASSERT_TRUE(render_test::writePng(folder / "a.png", 3, 2, [](int, int) {
    return render_test::Rgba{10, 20, 30, 255};
  }));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(SDL_SaveBMP(surface, (folder / "b.bmp").c_str()), 0);
  SDL_FreeSurface(surface);
  for (const auto& [name, w, h] : {std::tuple{"a.png", 3, 2}, std::tuple{"b.bmp", 5, 4}}) {
    SCOPED_TRACE(name);
    engine::PictureDecoder::Result result = engine::PictureDecoder::decode(folder / name);
    ASSERT_NE(result.rgba, nullptr) << result.detail;
    EXPECT_EQ(result.rgba->w, w);
    EXPECT_EQ(result.rgba->h, h);
  }
}

// A 1 KB PNG whose damaged data chunk claims 16 MB (a fuzzer's find, kept in its seed corpus):
// the decoder library reads on past the end of the file and took 40 s to give up; the decoder
// refuses it at once.
TEST(PictureDecoderTest, PngWhoseChunkRunsPastTheEndIsRefusedAtOnce) {
  const std::string path =
      std::string(TUMBRIX_SOURCE_DIR) + "/fuzz/corpus/render_picture_fuzz/found-png-chunk-past-end.png";
  const auto start = std::chrono::steady_clock::now();
  engine::PictureDecoder::Result result = engine::PictureDecoder::decode(path);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(result.rgba, nullptr);
  EXPECT_EQ(result.problem, Problem::Undecodable);
  EXPECT_LT(seconds, 1.0);
}

}  // namespace
