#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One picture of an atlas as the property list describes it, in page pixels.
struct PlistFrame {
  std::string name;
  float x = 0, y = 0, width = 0, height = 0;  // the rectangle on the page, before rotation
  bool rotated = false;                       // stored turned 90 degrees clockwise on the page
  float offsetX = 0, offsetY = 0;             // trimmed centre relative to the source centre
  float sourceWidth = 0, sourceHeight = 0;    // the picture's size before trimming
  float colorX = 0, colorY = 0;               // where the trimmed part sits in the source
  std::vector<std::string> aliases;
};

// A parsed atlas: its frames and the page picture it names.
struct PlistAtlas {
  int format = 0;
  std::string textureFileName;
  std::string realTextureFileName;
  float pageWidth = 0, pageHeight = 0;  // from metadata "size"; 0 when absent
  std::vector<PlistFrame> frames;
};

// Parses an atlas property list (formats 0 to 3). Returns nothing and an explanation for anything
// that is not a well-formed atlas; never trusts a number it has not checked.
std::optional<PlistAtlas> parsePlistAtlas(std::string_view text, std::string& error);

}  // namespace engine
