// The JSON documents' common reader, and the dump and copy that deep nesting could crash.
#include <cstdint>
#include <string_view>

#include "persistence/json_wrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto document = JsonWrapper::parse(text);
  if (!document) return 0;
  const json copy = *document;
  try {
    const std::string dumped = copy.dump(2);
    if (!JsonWrapper::parse(dumped)) __builtin_trap();
  } catch (const json::exception&) {
  }
  if (copy.is_object()) {
    for (auto& [key, value] : copy.items()) {
      (void)json_to<bool>(value);
      (void)json_to<int>(value);
      (void)json_to<int64_t>(value);
      (void)json_to<float>(value);
      (void)json_to<std::string>(value);
    }
  }
  return 0;
}
