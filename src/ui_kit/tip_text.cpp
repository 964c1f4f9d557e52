#include "ui_kit/tip_text.h"

#include <numeric>
#include <utility>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"

std::function<std::vector<std::string>()> TipText::tip_source;

TipText* TipText::create(const std::string& text, float padding_y, NodeVector* out,
                         std::vector<std::string> tips) {
  auto* box = new TipText();
  if (!engine::autoreleaseIfInitialised(box, box->init_box(text, padding_y))) return nullptr;
  box->tips = tips.empty() && tip_source ? tip_source() : std::move(tips);
  box->order.resize(box->tips.size());
  std::iota(box->order.begin(), box->order.end(), 0);
  box->reset();
  box->next_tip();
  if (out != nullptr) out->push_back(box);
  return box;
}

void TipText::shuffle() {
  // Fisher-Yates with an unbiased draw: values past the last whole multiple of the range are
  // drawn again.
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::uint64_t range = i + 1;
    const std::uint64_t span = std::uint64_t{std::mt19937::max()} + 1;
    const std::uint64_t limit = span - span % range;
    std::uint64_t draw;
    do {
      draw = engine_();
    } while (draw >= limit);
    std::swap(order[i], order[draw % range]);
  }
}

void TipText::reset() {
  shuffle();
  position = 0;
}

void TipText::next_tip() {
  // Without tips the line keeps its first text and nothing is scheduled.
  if (order.empty()) return;
  if (position >= order.size()) reset();
  setString(tips[static_cast<std::size_t>(order[position])]);
  ++position;
  // On the carrier itself, so it stops when the line leaves the screen.
  engine::Node::runAction(engine::Sequence::create(
      engine::DelayTime::create(kTipSeconds), engine::CallFunc::create([this] { next_tip(); })));
}
