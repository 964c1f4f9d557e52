/*
 * Shared helpers for placing nodes, creating widgets and building scale pulses, with a few small
 * number utilities. The creators apply common defaults such as font, anchor and bounce, and
 * several of them can also attach the result to a parent or append it to a list. The overloads
 * build on each other, so a change to the simplest label or pulse reaches the rest.
 */
#include "ui_kit/layer_functions.h"

#include <cstdio>
#include <limits>

#include "engine/actions/composite_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/core/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"

// Centres the pair, gap included, on p, assuming both nodes are anchored at their middle. Each one
// is shifted by half of the other's width plus the gap: widths 40 and 100 with a gap of 10 around
// x 200 give centres 145 and 225, so the pair spans 125 to 275.
void position_around_point_horizontal(engine::Node* a, const engine::Vec2& p, engine::Node* b,
                                      float gap) {
  const float a_width = a->width();
  const float b_width = b->width();
  a->setPosition(engine::Vec2(p.x - (b_width + gap) * 0.5f, p.y));
  b->setPosition(engine::Vec2(p.x + (a_width + gap) * 0.5f, p.y));
}

void position_around_point_vertical(engine::Node* a, const engine::Vec2& p, engine::Node* b,
                                    float gap) {
  const float a_height = a->height();
  const float b_height = b->height();
  // The first node goes on top. Heights 20 and 30 with a gap of 10 around y 100 give centres 120
  // and 85.
  a->setPosition(engine::Vec2(p.x, p.y + (b_height + gap) * 0.5f));
  b->setPosition(engine::Vec2(p.x, p.y - (a_height + gap) * 0.5f));
}

void position_around_point_horizontal(NodeVector& list, const engine::Vec2& p, float gap) {
  list.position_around_point_horizontal(p, gap);
}

void position_around_point_vertical(NodeVector& list, const engine::Vec2& p, float gap) {
  list.position_around_point_vertical(p, gap);
}

engine::Label* create_label(const std::string& text, engine::Node* parent) {
  engine::Label* label = engine::Label::createWithTTF(
      text, AssetManager::get_instance()->font(), static_cast<float>(font_size()),
      engine::Size::ZERO, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  // The parent is optional; without one the caller must add the label itself.
  if (label != nullptr && parent != nullptr) parent->addChild(label);
  return label;
}

engine::Label* create_label(const std::string& text, const engine::Color3B& colour,
                            engine::Node* parent) {
  engine::Label* label = create_label(text, parent);
  // Label creation can fail, and that null is passed on to the caller.
  if (label != nullptr) label->setTextColor(engine::Color4B(colour, 255));
  return label;
}

engine::Label* create_label(const std::string& text, const std::string& colour_key,
                            engine::Node* parent) {
  return create_label(text, GET_THEME_COLOR_3B(colour_key), parent);
}

engine::ui::Layout* create_page(const engine::Size& size, const engine::Vec2& position,
                                NodeVector* list, float gap) {
  engine::ui::Layout* page = engine::ui::Layout::create(size);
  page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  page->setPosition(position);
  if (list != nullptr) {
    // The nodes become children of the page before the list lays them out within the page's size,
    // so their positions are relative to the page.
    for (engine::Node* node : *list) page->addChild(node);
    list->position_vertical(size, gap);
  }
  return page;
}

engine::ui::PageView* create_page_view(const engine::Size& size, const engine::Vec2& position,
                                       const std::vector<engine::Node*>& pages, NodeVector* out,
                                       const engine::Color3B& dot,
                                       const engine::Color3B& selected) {
  engine::ui::PageView* view = engine::ui::PageView::create();
  view->setContentSize(size);
  view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  view->setPosition(position);
  view->setBounceEnabled(true);
  view->setIndicatorEnabled(true);
  // Dot spacing and size are fractions of the view, so they grow with it: a view of 500 by 800
  // gets 10 and 16.
  view->setIndicatorSpaceBetweenIndexNodes(size.width * 0.02f);
  view->setIndicatorIndexNodesSize(size.height * 0.02f);
  view->setIndicatorIndexNodesColor(dot);
  view->setIndicatorSelectedIndexColor(selected);
  // The dots sit centred, 5 percent up from the bottom edge.
  view->setIndicatorPositionAsAnchorPoint(engine::Vec2(0.5f, 0.05f));
  for (engine::Node* page : pages) view->addPage(page);
  if (out != nullptr) out->push_back(view);
  return view;
}

engine::ui::ScrollView* create_scroll_view(float width, float height, float inner_height,
                                           NodeVector* out) {
  engine::ui::ScrollView* view = engine::ui::ScrollView::create();
  view->setContentSize(engine::Size(width, height));
  view->setInnerContainerSize(engine::Size(width, inner_height));
  view->setBounceEnabled(true);
  // The anchor is the middle of the top edge, so the view hangs down from the position it is
  // given.
  view->setAnchorPoint(engine::Vec2(0.5f, 1));
  view->setScrollBarEnabled(false);
  if (out != nullptr) out->push_back(view);
  return view;
}

// Each half takes d seconds, so one pulse lasts 2 * d and ends at s2.
engine::Sequence* create_pulse_sequence(float d, float s1, float s2) {
  return engine::Sequence::create(engine::ScaleTo::create(d, s1), engine::ScaleTo::create(d, s2));
}

engine::Sequence* create_pulse_sequence_with_zoom(float d, float s, float z) {
  // The zoom multiplies the resting scale: s of 0.5 and z of 1.2 swell to 0.6 and return to 0.5.
  return create_pulse_sequence(d, z * s, s);
}

engine::Sequence* create_pulse_sequence(int count, float d, float s1, float s2) {
  std::vector<engine::FiniteTimeAction*> pulses;
  // Every round needs its own sequence object, and the total length is count * 2 * d.
  for (int i = 0; i < count; ++i) pulses.push_back(create_pulse_sequence(d, s1, s2));
  return engine::Sequence::create(pulses);
}

// Adds the smallest normal float, so 0 becomes a tiny positive divisor while values of everyday
// size are left unchanged by rounding.
float prevent_zero(float value) { return value + std::numeric_limits<float>::min(); }

std::string fixed_str(float value) {
  // The largest float prints as 39 digits, so with a sign, the decimals and the terminator it
  // still fits.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

float font_factor() {
  // The stored percentage becomes a multiplier, so 150 gives 1.5; the cast comes before the
  // division to keep the fraction.
  return static_cast<float>(
             PreferenceManager::get_instance()->get_preference<int>("FontSizePercentage")) /
         100.0f;
}
