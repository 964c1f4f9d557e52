// The desktop program: read the command line, then run the game.
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "options.h"
#include "program.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures, atlas pages and their copies are megabytes each and come and go with screens and
  // themes. Each gets a mapping of its own, so what is freed goes back to the system at once;
  // glibc would otherwise raise this threshold after the first large free and keep the later
  // ones in its heap.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  OptionsResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "tumbrix: %s\n%s", parsed.error.c_str(), usageText().c_str());
    return kExitUsage;
  }
  if (parsed.options.version) {
    std::fputs(versionText().c_str(), stdout);
    return kExitOk;
  }
  if (parsed.options.help) {
    std::fputs(usageText().c_str(), stdout);
    return kExitOk;
  }
  Program program(parsed.options);
  return program.run();
}
