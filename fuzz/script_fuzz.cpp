// Scripts and command lines come from whoever runs the program: neither may crash, hang or
// accept a command the driver cannot carry out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"
#include "script.h"

namespace {

void checkScript(std::string_view text) {
  Script script = parseScript(text);
  if (!script.ok()) {
    if (!script.commands.empty() || script.error.rfind("line ", 0) != 0) {
      if (script.error != "the script is larger than 1 MB") std::abort();
    }
    return;
  }
  int lastLine = 0;
  for (const auto& c : script.commands) {
    if (c.line <= lastLine) std::abort();
    lastLine = c.line;
    for (double n : c.numbers) {
      if (!std::isfinite(n)) std::abort();
    }
    if (c.kind == ScriptCommand::Kind::Wait && (c.numbers[0] < 0 || c.numbers[0] > kMaxWaitSeconds))
      std::abort();
    if ((c.kind == ScriptCommand::Kind::Press || c.kind == ScriptCommand::Kind::Dump ||
         c.kind == ScriptCommand::Kind::Screenshot) &&
        c.text.empty())
      std::abort();
  }
}

// The same bytes as a command line: split at NUL bytes into arguments.
void checkOptions(std::string_view text) {
  std::vector<std::string> args;
  size_t start = 0;
  while (start <= text.size() && args.size() < 64) {
    size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  OptionsResult r = parseOptions(args);
  if (r.ok() && (r.options.windowWidth < 1 || r.options.windowHeight < 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  checkScript(text);
  checkOptions(text);
  return 0;
}
