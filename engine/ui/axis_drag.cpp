/*
 * Turns raw touch positions into a drag decision and then into steps: begin() stores the start,
 * move() decides, and advance() hands out the distance since the last call.
 */
#include "engine/ui/axis_drag.h"

#include <cmath>

namespace engine::ui {

void AxisDrag::begin(float along, float across) {
  start_ = last_ = along;
  startAcross_ = across;
  dragging_ = false;
}

bool AxisDrag::move(float along, float across, bool winsTies) {
  if (dragging_) return true;
  const float distance = std::fabs(along - start_);
  const float sideways = std::fabs(across - startAcross_);
  if (distance <= slop_) return false;
  if (winsTies ? distance < sideways : distance <= sideways) return false;
  dragging_ = true;
  // With a slop of 10, a start at 100 and a finger at 115, last_ becomes 110, so the first
  // advance(115) gives 5 rather than 15.
  last_ = start_ + std::copysign(slop_, along - start_);
  return true;
}

float AxisDrag::advance(float along) {
  const float step = along - last_;
  last_ = along;
  return step;
}

bool AxisDrag::end() {
  const bool was = dragging_;
  dragging_ = false;
  return was;
}

}  // namespace engine::ui
