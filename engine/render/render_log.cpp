#include "engine/render/render_log.h"

#include "engine/platform/log.h"

namespace engine {

namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> current;
  return current;
}
}  // namespace

void renderLog(const std::string& message) {
  if (sink()) {
    sink()(message);
  } else {
    log("%s", message.c_str());
  }
}

void setRenderLogSink(std::function<void(const std::string&)> newSink) {
  sink() = std::move(newSink);
}

}  // namespace engine
