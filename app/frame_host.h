#pragma once

#include <string>

class Navigator;

// What the script driver needs from the running program: frames, the application's life cycle
// and pictures of the screen. The windowed and the headless program answer differently.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Runs one frame step (1/60 s of game time). False when the player closed the window.
  virtual bool step() = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  // Writes the last drawn frame as PNG; false when it cannot.
  virtual bool screenshot(const std::string& path) = 0;
  // Converts a script point (window pixels, y up) to the game's design units.
  virtual void windowToDesign(float& x, float& y) const = 0;
  // The other way: a point of the game in window pixels, y up, as a script would touch it.
  virtual void designToWindow(float& x, float& y) const = 0;
  // The keyboard and gamepad navigation, which the scripts' `key` drives.
  virtual Navigator& navigator() = 0;
};
