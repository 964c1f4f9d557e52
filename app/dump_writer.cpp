#include "dump_writer.h"

#include <cxxabi.h>

#include <algorithm>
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

// The text a player reads on a button: its title, else the shown label drawn on it nearest its
// centre (menu buttons, store buttons and cards draw their text as labels over the button),
// else the sprite key of its picture.
std::string buttonText(const engine::ui::Button& button, const std::vector<VisibleText>& texts) {
  if (!button.getTitleText().empty()) return button.getTitleText();
  const engine::Size& size = button.getContentSize();
  const engine::Vec2 a = button.convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 b = button.convertToWorldSpace(engine::Vec2(size.width, size.height));
  const engine::Vec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
  const std::string* best = nullptr;
  float best_distance = 0;
  for (const auto& text : texts) {
    if (text.text.find_first_not_of(" \n") == std::string::npos) continue;
    const bool inside = text.center.x >= std::min(a.x, b.x) &&
                        text.center.x <= std::max(a.x, b.x) &&
                        text.center.y >= std::min(a.y, b.y) && text.center.y <= std::max(a.y, b.y);
    if (!inside) continue;
    const float distance = std::hypot(text.center.x - centre.x, text.center.y - centre.y);
    if (!best || distance < best_distance) {
      best = &text.text;
      best_distance = distance;
    }
  }
  if (best) return *best;
  return spriteKeyOf(button.getNormalPictureName());
}

bool onScreen(const engine::Vec2& point) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
}

struct FoundButton {
  const engine::ui::Button* button;
  engine::Vec2 center;
};

void collectButtons(engine::Node* node, std::vector<FoundButton>& out) {
  if (!shown(*node)) return;
  node->sortAllChildren();
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectButtons(children[i], out);
  }
  if (const auto* button = dynamic_cast<const engine::ui::Button*>(node)) {
    const engine::Size& size = button->getContentSize();
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // Only what a finger can reach now: not a button scrolled out of its page or the window.
    if (button->isEnabled() && button->isTouchEnabled() && onScreen(centre) &&
        button->isShownByClippingAncestors(centre)) {
      out.push_back({button, centre});
    }
  }
  for (; i < children.size(); ++i) collectButtons(children[i], out);
}

int coins() { return StoreManager::get_instance()->get_currency(); }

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
  std::vector<FoundButton> found;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    collectButtons(scene, found);
  }
  const std::vector<VisibleText> texts = visibleTextsFrontToBack();
  std::vector<VisibleButton> out;
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    out.push_back({buttonText(*it->button, texts), it->center});
  }
  return out;
}

std::optional<engine::Vec2> findPressTarget(const std::string& text) {
  // A button's title is a label child, so the label's centre is the button's centre. A label
  // scrolled out of the window (another page of a page view) cannot be touched.
  for (const auto& shownText : visibleTextsFrontToBack()) {
    if (shownText.text == text && onScreen(shownText.center)) return shownText.center;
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
    buttons.push_back(
        {{"text", button.text}, {"x", std::lround(centre.x)}, {"y", std::lround(centre.y)}});
  }
  dump["buttons"] = std::move(buttons);
  dump["coins"] = coins();
  // Whether the frame loop and the music run: what going to the background is meant to stop.
  dump["animating"] = engine::Director::getInstance()->isAnimating();
  dump["music_playing"] = engine::Audio::getInstance().isMusicPlaying();
  if (const Level* level = dynamic_cast<const Level*>(layer)) dump["level"] = dump_level(*level);
  return dump;
}
