#pragma once

#include "ui_kit/my_layer.h"

// A screen that records a finished game when it is left. The scene manager tells it when it is
// left only for a while (the store opened over it), so that coming back does not record twice.
class ResultScreen : public MyLayer {
 public:
  virtual void temporary_exit() = 0;

 protected:
  explicit ResultScreen(bool info_bar_requested) : MyLayer(info_bar_requested) {}
};
