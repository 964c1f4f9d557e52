#include "engine/platform/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void log(const char* fmt, ...) {
  // Format into one buffer first so a message is written in one piece and never interleaves.
  char buffer[2048];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  std::fprintf(stderr, "tumbrix: %s\n", buffer);
}

}  // namespace engine
