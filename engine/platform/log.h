#pragma once

namespace engine {

// The engine's messages go to stderr, one line each; the game has no log file of its own.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
