#include "dump_writer.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/label.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/audio.h"
#include "engine/ui/button.h"

#include "level/level.h"
#include "level/level_dump.h"
#include "presentation/asset_manager.h"
#include "progress/store_manager.h"
#include "ui_kit/menu_button.h"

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

// The sprite key a picture was loaded by; the smallest key when several name the same file.
std::string spriteKeyOf(const std::string& picture) {
  std::string found;
  for (const auto& [key, entry] : AssetManager::get_instance()->sprite_entries()) {
    if (entry.current_path == picture && (found.empty() || key < found)) found = key;
  }
  return found.empty() ? picture : found;
}

std::string buttonText(const engine::ui::Button& button) {
  if (!button.getTitleText().empty()) return button.getTitleText();
  // The game's menu buttons draw their text as a label next to the button.
  if (const auto* menu = dynamic_cast<const MenuButton*>(button.getParent())) {
    if (menu->get_label() && !menu->get_label()->getString().empty()) {
      return menu->get_label()->getString();
    }
  }
  return spriteKeyOf(button.getNormalPictureName());
}

void collectButtons(engine::Node* node, std::vector<VisibleButton>& out) {
  if (!shown(*node)) return;
  node->sortAllChildren();
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectButtons(children[i], out);
  }
  if (const auto* button = dynamic_cast<const engine::ui::Button*>(node)) {
    if (button->isEnabled() && button->isTouchEnabled()) {
      const engine::Size& size = button->getContentSize();
      out.push_back({buttonText(*button),
                     button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2))});
    }
  }
  for (; i < children.size(); ++i) collectButtons(children[i], out);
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

std::vector<VisibleButton> visibleButtonsFrontToBack() {
  std::vector<VisibleButton> out;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    collectButtons(scene, out);
  }
  return {out.rbegin(), out.rend()};
}

std::optional<engine::Vec2> findPressTarget(const std::string& text) {
  // A button's title is a label child, so the label's centre is the button's centre.
  for (const auto& shownText : visibleTextsFrontToBack()) {
    if (shownText.text == text) return shownText.center;
  }
  // Picture-only buttons (the gift parcel, the replay button) are pressed by their picture.
  for (const auto& button : visibleButtonsFrontToBack()) {
    if (button.text == text) return button.center;
  }
  return std::nullopt;
}

nlohmann::ordered_json dumpRunningScreen(const ToWindow& toWindow) {
  nlohmann::ordered_json dump = nlohmann::ordered_json::object();
  engine::Node* layer = runningLayer();
  dump["screen"] = layer ? className(*layer) : "";
  nlohmann::ordered_json labels = nlohmann::ordered_json::array();
  for (const auto& shownText : visibleTextsFrontToBack()) labels.push_back(shownText.text);
  dump["labels"] = std::move(labels);
  nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
  for (const auto& button : visibleButtonsFrontToBack()) {
    const engine::Vec2 centre = toWindow ? toWindow(button.center) : button.center;
    buttons.push_back({{"text", button.text}, {"x", std::lround(centre.x)},
                       {"y", std::lround(centre.y)}});
  }
  dump["buttons"] = std::move(buttons);
  dump["coins"] = coins();
  // Whether the frame loop and the music run: what going to the background is meant to stop.
  dump["animating"] = engine::Director::getInstance()->isAnimating();
  dump["music_playing"] = engine::Audio::getInstance().isMusicPlaying();
  if (const Level* level = dynamic_cast<const Level*>(layer)) dump["level"] = dump_level(*level);
  return dump;
}
