// Which parts of the screen may have changed, in tiles of 16 x 16 pixels: the drawing and text
// calls mark what they touch, so that a present composes, compares and sends only those parts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host.h"

namespace bittiler {

inline constexpr int kTileSize = 16;
inline constexpr int kTileColumns = kScreenWidth / kTileSize;
inline constexpr int kTileRows = kScreenHeight / kTileSize;
static_assert(kScreenWidth % kTileSize == 0 && kScreenHeight % kTileSize == 0);

class ChangedTiles {
 public:
  // Everything: nothing has been shown yet.
  ChangedTiles() { MarkAll(); }

  // The tiles holding any pixel of the rectangle, in screen pixels, both corners included;
  // whatever lies off the screen is left out.
  void Mark(int left, int top, int right, int bottom);
  void MarkAll();
  void MarkTile(int column, int row);
  void Clear();
  bool Marked(int column, int row) const {
    return marked_[static_cast<std::size_t>(row) * kTileColumns + column] != 0;
  }
  bool Any() const { return count_ > 0; }

  // The marked tiles joined into rectangles, each tile in exactly one: along each row of
  // tiles, then rows whose rectangles line up. A click changes a few places far apart (the
  // canvas, the preview, a number), and those stay apart.
  std::vector<ChangedArea> Areas() const;

 private:
  std::array<std::uint8_t, kTileColumns * kTileRows> marked_{};
  int count_ = 0;
};

}  // namespace bittiler
