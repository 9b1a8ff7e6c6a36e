// Where two frames differ, so a present uploads only that part of the screen.
#pragma once

#include "platform/host.h"

namespace bittiler {

struct ChangedArea {
  int x = 0;
  int y = 0;
  int width = 0;  // 0: the frames are the same
  int height = 0;

  bool Empty() const { return width == 0; }
};

// The smallest rectangle holding every pixel that differs.
ChangedArea FindChangedArea(const Frame& before, const Frame& after);

}  // namespace bittiler
