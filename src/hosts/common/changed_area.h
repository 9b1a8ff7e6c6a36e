// Where two frames differ, so a present uploads only that part of the screen.
#pragma once

#include <vector>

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

inline constexpr int kChangedTileSize = 16;

// The tiles of kChangedTileSize pixels square that hold a pixel that differs, joined into
// rectangles: along each row of tiles, then rows whose rectangles line up. A click changes a
// few places far apart (the canvas, the preview, a number); sending only those beats sending
// the rectangle around them.
std::vector<ChangedArea> FindChangedTiles(const Frame& before, const Frame& after);

}  // namespace bittiler
