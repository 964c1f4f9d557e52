#pragma once

namespace engine::ui {

// A finger's travel along the axis a view scrolls on. A press becomes a drag once it has moved
// further than the slop and mostly along the axis, so a scroll view inside a page view can tell
// an upright drag from a sideways swipe; from then on the content follows the finger from the
// slop on, without a jump.
class AxisDrag {
 public:
  explicit AxisDrag(float slop) : slop_(slop) {}

  // A touch begins at this point (along the axis, across it).
  void begin(float along, float across);
  // Whether the touch is a drag after moving here. A move exactly as far across as along counts
  // only when `winsTies` is set (the upright list wins over the sideways pages).
  bool move(float along, float across, bool winsTies);
  // The distance along the axis since the previous call; used while dragging.
  float advance(float along);
  bool isDragging() const { return dragging_; }
  // The touch ended or the view jumped; returns whether it had been a drag.
  bool end();

 private:
  float slop_;
  float start_ = 0;
  float startAcross_ = 0;
  float last_ = 0;
  bool dragging_ = false;
};

}  // namespace engine::ui
