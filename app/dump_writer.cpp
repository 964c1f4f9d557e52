#include "dump_writer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/label.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/audio.h"

#include "level/level.h"
#include "level/level_dump.h"
#include "progress/store_manager.h"

namespace {

// Shown means visible all the way up and not faded out completely.
bool shown(const engine::Node& node) { return node.isVisible() && node.getDisplayedOpacity() > 0; }

// Walks in drawing order: children behind the node (negative z order) first, then the node,
// then the children in front of it.
void collect(engine::Node* node, std::vector<VisibleText>& out) {
  if (!shown(*node)) return;
  node->sortAllChildren();
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], out);
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    const engine::Size& size = label->getContentSize();
    out.push_back({label->getString(),
                   label->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2))});
  }
  for (; i < children.size(); ++i) collect(children[i], out);
}

int coins() {
  return StoreManager::get_instance()->get_currency();
}

}  // namespace

std::string className(const engine::Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

engine::Node* runningLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene->getChildByTag(1) : nullptr;
}

std::vector<VisibleText> visibleTextsFrontToBack() {
  std::vector<VisibleText> out;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
    collect(scene, out);
  return {out.rbegin(), out.rend()};
}

std::optional<engine::Vec2> findPressTarget(const std::string& text) {
  // A button's title is a label child, so the label's centre is the button's centre.
  for (const auto& shownText : visibleTextsFrontToBack()) {
    if (shownText.text == text) return shownText.center;
  }
  return std::nullopt;
}

nlohmann::ordered_json dumpRunningScreen() {
  nlohmann::ordered_json dump = nlohmann::ordered_json::object();
  engine::Node* layer = runningLayer();
  dump["screen"] = layer ? className(*layer) : "";
  nlohmann::ordered_json labels = nlohmann::ordered_json::array();
  for (const auto& shownText : visibleTextsFrontToBack()) labels.push_back(shownText.text);
  dump["labels"] = std::move(labels);
  dump["coins"] = coins();
  // Whether the frame loop and the music run: what going to the background is meant to stop.
  dump["animating"] = engine::Director::getInstance()->isAnimating();
  dump["music_playing"] = engine::Audio::getInstance().isMusicPlaying();
  if (const Level* level = dynamic_cast<const Level*>(layer)) dump["level"] = dump_level(*level);
  return dump;
}
