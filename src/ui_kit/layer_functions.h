#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
class Node;
class Sequence;
namespace ui {
class Layout;
class PageView;
class ScrollView;
}  // namespace ui
}  // namespace engine

// Small helpers every screen is built with: placing pairs of nodes, theme-styled labels, pages,
// page views, scroll views and pulse actions.

// a's right edge and b's left edge end up gap apart, centred on p (for centre-anchored nodes).
void position_around_point_horizontal(engine::Node* a, const engine::Vec2& p, engine::Node* b,
                                      float gap);
// a above, b below, gap apart, centred on p.
void position_around_point_vertical(engine::Node* a, const engine::Vec2& p, engine::Node* b,
                                    float gap);
void position_around_point_horizontal(NodeVector& list, const engine::Vec2& p, float gap);
void position_around_point_vertical(NodeVector& list, const engine::Vec2& p, float gap);

// A label in the active theme's font at the theme's text size, left and top aligned; added to
// parent when one is given.
engine::Label* create_label(const std::string& text, engine::Node* parent = nullptr);
engine::Label* create_label(const std::string& text, const engine::Color3B& colour,
                            engine::Node* parent = nullptr);
engine::Label* create_label(const std::string& text, const std::string& colour_key,
                            engine::Node* parent = nullptr);

// A plain container; the list's nodes become a centred column in it.
engine::ui::Layout* create_page(const engine::Size& size, const engine::Vec2& position,
                                NodeVector* list = nullptr, float gap = 0);
engine::ui::PageView* create_page_view(const engine::Size& size, const engine::Vec2& position,
                                       const std::vector<engine::Node*>& pages,
                                       NodeVector* out = nullptr,
                                       const engine::Color3B& dot = engine::Color3B(85, 85, 85),
                                       const engine::Color3B& selected = engine::Color3B::WHITE);
// A vertical list hanging from its top centre.
engine::ui::ScrollView* create_scroll_view(float width, float height, float inner_height,
                                           NodeVector* out = nullptr);

engine::Sequence* create_pulse_sequence(float d, float s1, float s2);
engine::Sequence* create_pulse_sequence_with_zoom(float d, float s, float z);
engine::Sequence* create_pulse_sequence(int count, float d, float s1, float s2);

// Keeps an angle of zero from dividing by zero: adds the smallest normal float.
float prevent_zero(float value);
// The value with two decimals in fixed notation.
std::string fixed_str(float value);
// The player's text size setting ("FontSizePercentage") as a factor: 1 at 100 %.
float font_factor();
