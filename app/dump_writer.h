#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Node;
}

#include <functional>

// Turns a point of the game (design units) into the scripts' window pixels.
using ToWindow = std::function<engine::Vec2(const engine::Vec2&)>;

// The running screen as the end-to-end tests read it: which screen runs, what it says, the
// buttons a script can press (centres in window pixels), and the player's coins.
nlohmann::ordered_json dumpRunningScreen(const ToWindow& toWindow = {});

// The class name of a node as written in the code ("MainMenu", "engine::Layer").
std::string className(const engine::Node& node);

// The running layer: the child with tag 1 of the running scene, or null.
engine::Node* runningLayer();

// A visible label with its text and where its centre is on screen (design units).
struct VisibleText {
  std::string text;
  engine::Vec2 center;
};
// Every visible label of the running scene, front-most first.
std::vector<VisibleText> visibleTextsFrontToBack();

// A button a player could touch now: its text, or for a picture-only button its picture's
// sprite key, and its centre on screen (design units).
struct VisibleButton {
  std::string text;
  engine::Vec2 center;
};
// Every visible, touchable button of the running scene, front-most first.
std::vector<VisibleButton> visibleButtonsFrontToBack();

// The centre of the front-most visible button or label showing exactly this text, or of the
// front-most picture-only button whose picture has this sprite key.
std::optional<engine::Vec2> findPressTarget(const std::string& text);
