#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Node;
}

// The running screen as the end-to-end tests read it: which screen runs, what it says, and the
// player's coins.
nlohmann::ordered_json dumpRunningScreen();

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

// The centre of the front-most visible button or label showing exactly this text.
std::optional<engine::Vec2> findPressTarget(const std::string& text);
