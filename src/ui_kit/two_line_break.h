#pragma once

#include <functional>
#include <optional>
#include <string>

// The narrowest two lines a text breaks into at one of its spaces: the longer line's width as
// `width` measures it, or nothing for a single word. Buttons and captions use it to decide whether
// a second line would let their letters grow.
std::optional<float> narrowest_two_line_width(
    const std::string& text, const std::function<float(const std::string&)>& width);
