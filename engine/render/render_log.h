#pragma once

#include <functional>
#include <string>

namespace engine {

// The drawing code reports bad pictures, atlases and fonts through here, so tests can read what
// a player's log would show.
void renderLog(const std::string& message);
// Replaces where messages go (null: back to the engine log). Returns nothing; one sink at a time.
void setRenderLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
