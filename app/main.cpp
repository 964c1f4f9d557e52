// The desktop program: read the command line, then run the game.
#include <cstdio>
#include <string>
#include <vector>

#include "options.h"
#include "program.h"

int main(int argc, char** argv) {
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
