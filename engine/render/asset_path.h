#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Turns a picture, atlas or font name into the file to open, through the engine's search paths.
// Empty when nothing is found.
std::string resolveAssetPath(const std::string& name);

// Whether a name read from an asset file (an atlas's or a font's page) stays in that file's folder
// or below it: not empty, not absolute, and no ".." component.
bool isSafeRelativeName(const std::string& name);

// The folder part of a path, with its trailing '/', or "" for a bare name.
std::string directoryOf(const std::string& path);

// Reads a whole file, refusing one larger than maxBytes (an atlas or font description is small;
// a huge one is broken or hostile). Nothing, with a reason, on failure.
std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string& error);

}  // namespace engine
