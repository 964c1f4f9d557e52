/*
 * Lets keys play the game by turning them into the touches a finger would make. Keys are queued by
 * press; each update sends one touch of the current gesture or, when none is left, carries out one
 * key, and then redraws the marker. The target list is rebuilt from the running scene whenever it
 * is needed, and the focus is found in it by node address, so a target that has gone no longer
 * holds the focus. On the board the keys move a cell cursor, which syncBoard keeps inside the
 * field.
 */
#include "navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/block.h"
#include "board/playing_field.h"
#include "dump_writer.h"
#include "engine/core/layer_color.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/page_view.h"
#include "engine/ui/slider.h"
#include "flow/scene_manager.h"
#include "game_input.h"
#include "level/level.h"
#include "presentation/theme.h"

namespace {

// A drag lasts this many frames, like the scripts' drags and a quick swipe of a finger.
constexpr int kDragSteps = 8;
// The marker's two rings: a dark one outside for light screens, the accent inside for dark ones.
constexpr float kRing = 3;
constexpr int kMarkerZ = 1'000'000;

bool shown(const engine::Node& node) { return node.isVisible() && node.getDisplayedOpacity() > 0; }

bool onScreen(const engine::Vec2& point) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
}

struct Names {
  NavKey key;
  const char* name;
};
// Read in both directions, by navKeyFromName and navKeyName, so a key or a name may stand in one
// row only.
constexpr Names kNames[] = {
    {NavKey::Up, "up"},       {NavKey::Down, "down"},   {NavKey::Left, "left"},
    {NavKey::Right, "right"}, {NavKey::Next, "tab"},    {NavKey::Previous, "shift+tab"},
    {NavKey::Enter, "enter"}, {NavKey::Space, "space"}, {NavKey::Back, "escape"},
    {NavKey::Start, "start"},
};

}  // namespace

std::optional<NavKey> navKeyFromName(const std::string& name) {
  for (const Names& n : kNames) {
    if (name == n.name) return n.key;
  }
  return std::nullopt;
}

std::string navKeyName(NavKey key) {
  for (const Names& n : kNames) {
    if (key == n.key) return n.name;
  }
  return "";
}

// One place where the focus can rest. Targets are rebuilt on each use; between updates only the
// node's address is kept, in focused_.
struct Navigator::Target {
  enum class Kind { Board, Button, CheckBox, Slider, PageView };
  Kind kind = Kind::Button;
  const engine::Node* node = nullptr;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;  // world rectangle
  engine::Vec2 centre() const { return engine::Vec2((minX + maxX) / 2, (minY + maxY) / 2); }
};

Navigator::Navigator() = default;

Navigator::~Navigator() {
  // The marker is retained as well as added to a scene, so both holds have to be given up.
  if (marker_) {
    marker_->removeFromParent();
    marker_->release();
  }
}

// Only queues the key: it takes effect in an update, once the gesture and the keys before it are
// done.
void Navigator::press(NavKey key) {
  shown_ = true;
  keys_.push_back(key);
}

// Hides the marker but keeps the focus, the cursor and the queued keys, so the next key goes on
// from the same place.
void Navigator::pointerUsed() { shown_ = false; }

void Navigator::update() {
  // A gesture is finished before the next key is read. A drag is ten touches (Began, eight Moved,
  // Ended), so a key waiting behind it is carried out in the eleventh update after the one that
  // queued the drag.
  if (!gesture_.empty()) {
    const Touch touch = gesture_.front();
    gesture_.pop_front();
    game_input::touch(touch.phase, touch.at);
  } else if (!keys_.empty()) {
    const NavKey key = keys_.front();
    keys_.pop_front();
    carryOut(key);
  }
  showMarker();
}

// Everything that takes the focus, in drawing order (front-most last).
std::vector<Navigator::Target> Navigator::targets() const {
  std::vector<Target> out;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return out;
  Level* level = SceneManager::get_running_level();
  const PlayingField* field = level ? level->get_field() : nullptr;
  auto rectOf = [](const engine::Node& node, Target& t) {
    const engine::Size& size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
    t.minX = std::min(a.x, b.x);
    t.maxX = std::max(a.x, b.x);
    t.minY = std::min(a.y, b.y);
    t.maxY = std::max(a.y, b.y);
  };
  // A lambda cannot call itself by name, so it is handed in as self. A hidden node drops its whole
  // subtree.
  auto walk = [&](auto&& self, engine::Node* node) -> void {
    if (!shown(*node) || node == marker_) return;
    // Sorted first, because the loop below stops at the first child whose z order is not negative.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) self(self, children[i]);
    Target t;
    t.node = node;
    bool take = false;
    if (node == field) {
      t.kind = Target::Kind::Board;
      // The board is measured by its visible rows and columns, which leaves out the reservoir rows
      // above them: 9 rows of 6 columns give a rectangle 6 blocks wide and 9 high.
      const float side = Block::spriteDimension;
      const engine::Vec2 a = field->convertToWorldSpace(engine::Vec2(0, 0));
      const engine::Vec2 b = field->convertToWorldSpace(engine::Vec2(
          static_cast<float>(field->columns) * side, static_cast<float>(field->rows) * side));
      t.minX = a.x, t.minY = a.y, t.maxX = b.x, t.maxY = b.y;
      take = field->rows > 0 && field->columns > 0;
    } else if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(node)) {
      if (dynamic_cast<const engine::ui::Button*>(node)) {
        t.kind = Target::Kind::Button;
      } else if (dynamic_cast<const engine::ui::CheckBox*>(node)) {
        t.kind = Target::Kind::CheckBox;
      } else if (dynamic_cast<const engine::ui::Slider*>(node)) {
        t.kind = Target::Kind::Slider;
      } else if (const auto* pages = dynamic_cast<const engine::ui::PageView*>(node)) {
        t.kind = Target::Kind::PageView;
        // With a single page there is nothing to swipe to, so it takes no focus.
        take = pages->getPageCount() > 1;
      } else {
        // Other widgets take no focus, which the null node tells the test below; their children
        // are still walked.
        t.node = nullptr;
      }
      if (t.node) {
        rectOf(*node, t);
        if (t.kind != Target::Kind::PageView) take = true;
        // The centre has to be on screen and unclipped because that is where a tap lands. A page
        // view is accepted even when it is not touch enabled itself.
        take = take && widget->isEnabled() && onScreen(t.centre()) &&
               widget->isShownByClippingAncestors(t.centre()) &&
               (t.kind == Target::Kind::PageView || widget->isTouchEnabled());
      }
    }
    if (take) out.push_back(t);
    for (; i < children.size(); ++i) self(self, children[i]);
  };
  walk(walk, scene);
  return out;
}

// Back and Start bypass the focus and are sent at once. For other keys the focus is looked up, or
// chosen when there is none, and then the key acts on the board or a widget, or moves the focus.
// Touches are only queued here; the next update sends the first.
void Navigator::carryOut(NavKey key) {
  if (key == NavKey::Back) {
    game_input::back();
    return;
  }
  if (key == NavKey::Start) {
    // Start works as the back key while a level runs and does nothing elsewhere.
    if (SceneManager::get_running_level()) game_input::back();
    return;
  }
  const std::vector<Target> all = targets();
  if (all.empty()) return;
  int current = -1;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].node == focused_) current = static_cast<int>(i);
  }
  if (current < 0) {
    // Nothing has the focus yet (or it went): the board when it is free, else a button drawn
    // over it (a message on the board); the pages of a page view.
    int board = -1;
    int pages = -1;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].kind == Target::Kind::Board) board = static_cast<int>(i);
      if (all[i].kind == Target::Kind::PageView && pages < 0) pages = static_cast<int>(i);
    }
    // Without either, the largest button (the screen's main one), the top-most of equals.
    current = 0;
    auto area = [](const Target& t) { return (t.maxX - t.minX) * (t.maxY - t.minY); };
    for (size_t i = 1; i < all.size(); ++i) {
      const float a = area(all[i]);
      const float best = area(all[current]);
      // Areas within one percent count as equal. Against a best of 1000, an area of 1020 wins
      // outright, 995 wins only if its centre is higher, and 985 loses.
      if (a > best * 1.01f || (a > best * 0.99f && all[i].centre().y > all[current].centre().y)) {
        current = static_cast<int>(i);
      }
    }
    // Each step from here overwrites the choice before it: a page view beats the largest target,
    // and a board beats both.
    if (pages >= 0) current = pages;
    if (board >= 0) {
      current = board;
      // Later entries are drawn over the board. The last one whose centre lies inside it is the
      // front-most, so it gets the focus.
      for (size_t i = board + 1; i < all.size(); ++i) {
        const engine::Vec2 c = all[i].centre();
        const Target& b = all[board];
        if (c.x > b.minX && c.x < b.maxX && c.y > b.minY && c.y < b.maxY) {
          current = static_cast<int>(i);
        }
      }
    }
    focused_ = all[current].node;
    onBoard_ = all[current].kind == Target::Kind::Board;
    // Gives the cursor a valid cell before showMarker draws it in this same update.
    if (onBoard_) syncBoard();
    // The first key only shows where the focus is, except a press of what is plainly there.
    if (key != NavKey::Enter && key != NavKey::Space) return;
  }
  const Target& t = all[current];
  onBoard_ = t.kind == Target::Kind::Board;
  // Next and Previous are kept from the board because they are the way off it: arrows move the
  // cursor and stop at the edge.
  if (onBoard_ && key != NavKey::Next && key != NavKey::Previous) {
    boardKey(key);
    return;
  }
  switch (key) {
    case NavKey::Enter:
    case NavKey::Space:
      if (t.kind == Target::Kind::Button || t.kind == Target::Kind::CheckBox) tap(t.centre());
      return;
    case NavKey::Left:
    case NavKey::Right: {
      const float sign = key == NavKey::Right ? 1.0f : -1.0f;
      if (t.kind == Target::Kind::Slider) {
        const auto* slider = static_cast<const engine::ui::Slider*>(t.node);
        const float width = t.maxX - t.minX;
        const float max = static_cast<float>(std::max(1, slider->getMaxPercent()));
        // The drag starts at the slider's present value and covers a tenth of the width, held
        // inside the slider. On a slider from x 100 to 400 at 95 of 100, it starts at 385, and
        // Right ends at 400 instead of 415.
        const float at = t.minX + width * static_cast<float>(slider->getPercent()) / max;
        const float y = t.centre().y;
        drag(engine::Vec2(at, y),
             engine::Vec2(std::clamp(at + sign * width / 10, t.minX, t.maxX), y));
        return;
      }
      if (t.kind == Target::Kind::PageView) {
        // A swipe the other way brings the next page in.
        const float width = t.maxX - t.minX;
        const engine::Vec2 c = t.centre();
        // For a page view 500 wide centred at 250, Right drags from 400 to 100.
        drag(engine::Vec2(c.x + sign * width * 0.3f, c.y),
             engine::Vec2(c.x - sign * width * 0.3f, c.y));
        return;
      }
      // Only buttons and check boxes get here; sliders and page views use Left and Right
      // themselves.
      moveFocus(all, current, key);
      return;
    }
    default:
      moveFocus(all, current, key);
      return;
  }
}

// Changes the focus without sending a touch. When nothing lies in an arrow's direction, next stays
// at current and the focus remains where it is.
void Navigator::moveFocus(const std::vector<Target>& all, int current, NavKey key) {
  // Reading order: top to bottom, then left to right.
  std::vector<int> order(all.size());
  for (size_t i = 0; i < all.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const engine::Vec2 ca = all[a].centre();
    const engine::Vec2 cb = all[b].centre();
    // Centres at most 8 units apart in height are compared as one row: of two at heights 300 and
    // 305, the one further left comes first.
    if (std::fabs(ca.y - cb.y) > 8) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  int next = current;
  if (key == NavKey::Next || key == NavKey::Previous) {
    const auto at = std::find(order.begin(), order.end(), current) - order.begin();
    const int n = static_cast<int>(order.size());
    // One step back is taken as n - 1 steps forward, so the index cannot go negative: with 4
    // targets, Previous from place 0 gives (0 + 3) % 4 = 3.
    const int step = key == NavKey::Next ? 1 : n - 1;
    next = order[(static_cast<int>(at) + step) % n];
  } else {
    // The nearest target that way, a sideways distance counting double.
    const engine::Vec2 from = all[current].centre();
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < all.size(); ++i) {
      if (static_cast<int>(i) == current) continue;
      const engine::Vec2 to = all[i].centre();
      const float dx = to.x - from.x;
      const float dy = to.y - from.y;
      float along = 0;
      float across = 0;
      switch (key) {
        case NavKey::Up:
          along = dy, across = dx;
          break;
        case NavKey::Down:
          along = -dy, across = dx;
          break;
        case NavKey::Right:
          along = dx, across = dy;
          break;
        case NavKey::Left:
          along = -dx, across = dy;
          break;
        default:
          break;
      }
      // Drops what is level with the focus or behind it. Of the rest, a target 100 along and 0
      // across scores 100 and beats one 60 along and 30 across, which scores 120.
      if (along <= 1) continue;
      const float score = along + 2 * std::fabs(across);
      if (score < best) {
        best = score;
        next = static_cast<int>(i);
      }
    }
  }
  focused_ = all[next].node;
  onBoard_ = all[next].kind == Target::Kind::Board;
  if (onBoard_) syncBoard();
}

bool Navigator::cellCentre(int row, int column, engine::Vec2& out) const {
  Level* level = SceneManager::get_running_level();
  const PlayingField* field = level ? level->get_field() : nullptr;
  if (!field || row < 0 || column < 0 || row >= field->rows || column >= field->columns) {
    return false;
  }
  const float side = Block::spriteDimension;
  out = field->convertToWorldSpace(engine::Vec2((static_cast<float>(column) + 0.5f) * side,
                                                (static_cast<float>(row) + 0.5f) * side));
  return true;
}

// A new level puts the cursor in the middle of its board.
const PlayingField* Navigator::syncBoard() {
  Level* level = SceneManager::get_running_level();
  const PlayingField* field = level ? level->get_field() : nullptr;
  if (!field || field->rows <= 0 || field->columns <= 0) return nullptr;
  // Within the same level the cursor and the pick are kept, even after the focus has been
  // elsewhere. In a new one with 9 rows and 6 columns the cursor starts at row 4, column 3.
  if (boardLevel_ != level) {
    boardLevel_ = level;
    row_ = field->rows / 2;
    column_ = field->columns / 2;
    picked_ = false;
  }
  // Rows and columns are at least 1 here, as std::clamp needs an upper bound that is not below the
  // lower one.
  row_ = std::clamp(row_, 0, field->rows - 1);
  column_ = std::clamp(column_, 0, field->columns - 1);
  return field;
}

// Enter and Space act on the cell under the cursor and return inside the switch, so only the
// arrows reach the code after it.
void Navigator::boardKey(NavKey key) {
  const PlayingField* field = syncBoard();
  if (!field) return;
  int dr = 0;
  int dc = 0;
  switch (key) {
    case NavKey::Up:
      dr = 1;
      break;
    case NavKey::Down:
      dr = -1;
      break;
    case NavKey::Left:
      dc = -1;
      break;
    case NavKey::Right:
      dc = 1;
      break;
    case NavKey::Enter: {
      // With nothing picked, Enter taps a special block at once. Space picks it instead, which
      // allows it to be swapped.
      const Block* block = field->at(row_, column_);
      if (!picked_ && block && block->is_special()) {
        engine::Vec2 at;
        if (cellCentre(row_, column_, at)) tap(at);
        return;
      }
      picked_ = !picked_;
      return;
    }
    case NavKey::Space:
      picked_ = !picked_;
      return;
    default:
      return;
  }
  const int row = row_ + dr;
  const int column = column_ + dc;
  // A step off the board changes nothing, so a picked block stays picked.
  if (row < 0 || column < 0 || row >= field->rows || column >= field->columns) return;
  if (picked_) {
    // The swap is a drag from the picked block onto its neighbour, as a finger makes it.
    engine::Vec2 from, to;
    if (cellCentre(row_, column_, from) && cellCentre(row, column, to)) drag(from, to);
    // The pick ends here and the cursor moves on to the neighbour, although the drag is only
    // queued and its outcome is not yet known.
    picked_ = false;
  }
  row_ = row;
  column_ = column;
}

void Navigator::tap(engine::Vec2 at) {
  gesture_.push_back({engine::TouchPhase::Began, at});
  gesture_.push_back({engine::TouchPhase::Ended, at});
}

void Navigator::drag(engine::Vec2 from, engine::Vec2 to) {
  gesture_.push_back({engine::TouchPhase::Began, from});
  for (int i = 1; i <= kDragSteps; ++i) {
    // Counting from 1 makes the first move leave the start and the last reach the end: from x 0 to
    // 80 the moves are at 10, 20 and so on up to 80, where the touch then ends.
    const float t = static_cast<float>(i) / kDragSteps;
    gesture_.push_back({engine::TouchPhase::Moved,
                        engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t)});
  }
  gesture_.push_back({engine::TouchPhase::Ended, to});
}

// Reports the focus against the targets present now. If the focused node is not among them, only
// the cursor and the pick are filled in.
Navigator::State Navigator::state() const {
  State s;
  s.row = row_;
  s.column = column_;
  s.picked = picked_;
  for (const Target& t : targets()) {
    if (t.node != focused_) continue;
    s.focusCentre = t.centre();
    switch (t.kind) {
      case Target::Kind::Board:
        s.focus = "board";
        break;
      case Target::Kind::CheckBox:
        s.focus = "check box";
        break;
      case Target::Kind::Slider:
        s.focus = "slider";
        break;
      case Target::Kind::PageView: {
        const auto* pages = static_cast<const engine::ui::PageView*>(t.node);
        // Page indexes count from 0, so the first of three reads "page 1 of 3".
        s.focus = "page " + std::to_string(pages->getCurrentPageIndex() + 1) + " of " +
                  std::to_string(pages->getPageCount());
        break;
      }
      case Target::Kind::Button:
        s.focus = "button";
        for (const auto& b : visibleButtonsFrontToBack()) {
          // These buttons carry no node, so the focused one is recognised by its centre, within
          // half a unit. The front-most match gives the text; without one it stays "button".
          if (std::fabs(b.center.x - s.focusCentre.x) < 0.5f &&
              std::fabs(b.center.y - s.focusCentre.y) < 0.5f) {
            s.focus = b.text;
            break;
          }
        }
        break;
    }
  }
  return s;
}

// Two rings around what has the focus; a picked block's cell is filled as well.
void Navigator::showMarker() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  if (!marker_) {
    marker_ = engine::Node::create();
    // Retained so that it outlives the scene it is shown in and can move to the next one.
    marker_->retain();
    // The order of adding matters, as the layers are reached by index below: 0 to 3 are the outer
    // ring, 4 to 7 the inner one and 8 the fill.
    for (int i = 0; i < 9; ++i)
      marker_->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 1, 1));
  }
  if (marker_->getParent() != scene) {
    marker_->removeFromParent();
    scene->addChild(marker_, kMarkerZ);
  }
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool visible = false;
  if (shown_) {
    for (const Target& t : targets()) {
      if (t.node != focused_) continue;
      visible = true;
      minX = t.minX, minY = t.minY, maxX = t.maxX, maxY = t.maxY;
      if (t.kind == Target::Kind::Board) {
        engine::Vec2 c;
        if (cellCentre(row_, column_, c)) {
          const int columns = SceneManager::get_running_level()->get_field()->columns;
          // On the board the marker surrounds the cursor's cell instead of the whole board. Cells
          // are square, so half a width serves both ways: 600 units over 6 columns give 50.
          const float half = (t.maxX - t.minX) / static_cast<float>(std::max(1, columns)) / 2;
          minX = c.x - half, maxX = c.x + half, minY = c.y - half, maxY = c.y + half;
        }
      }
    }
  }
  marker_->setVisible(visible);
  if (!visible) return;
  const engine::Color4B accent = GET_THEME_COLOR("cardIndicatorSelected");
  const auto& rings = marker_->getChildren();
  auto place = [&](int first, float inset, const engine::Color4B& colour) {
    // A negative inset makes the ring larger: around a target from 100 to 200, the outer ring at
    // -3 spans 97 to 203 and the inner one 100 to 200.
    const float x0 = minX + inset, y0 = minY + inset, x1 = maxX - inset, y1 = maxY - inset;
    const float w = std::max(kRing, x1 - x0), h = std::max(kRing, y1 - y0);
    const float rects[4][4] = {{x0, y1 - kRing, w, kRing},
                               {x0, y0, w, kRing},
                               {x0, y0, kRing, h},
                               {x1 - kRing, y0, kRing, h}};
    for (int i = 0; i < 4; ++i) {
      auto* side = static_cast<engine::LayerColor*>(rings[first + i]);
      side->setPosition(rects[i][0], rects[i][1]);
      side->setContentSize(engine::Size(rects[i][2], rects[i][3]));
      side->setColor(engine::Color3B(colour.r, colour.g, colour.b));
      side->setOpacity(colour.a);
    }
  };
  place(0, -kRing, engine::Color4B(20, 20, 30, 230));
  place(4, 0, engine::Color4B(accent.r, accent.g, accent.b, 255));
  auto* fill = static_cast<engine::LayerColor*>(rings[8]);
  fill->setVisible(onBoard_ && picked_);
  fill->setPosition(minX, minY);
  fill->setContentSize(engine::Size(maxX - minX, maxY - minY));
  fill->setColor(engine::Color3B(accent.r, accent.g, accent.b));
  // Partly transparent, so the picked block still shows through.
  fill->setOpacity(110);
}
