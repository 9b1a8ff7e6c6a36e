/*
 * Keeps a flag for each screen tile and joins the flagged ones into rectangles. The marking calls
 * keep count_ equal to the number of flags set, which lets Clear and Areas return early. Areas
 * leaves the flags as they are; Clear resets them.
 */
#include "platform/changed_tiles.h"

#include <algorithm>

namespace bittiler {

void ChangedTiles::Mark(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, kScreenWidth - 1);
  bottom = std::min(bottom, kScreenHeight - 1);
  // Clipping leaves a rectangle wholly off the screen with crossed edges, so it marks nothing.
  if (left > right || top > bottom) return;
  for (int row = top / kTileSize; row <= bottom / kTileSize; ++row) {
    for (int column = left / kTileSize; column <= right / kTileSize; ++column) {
      MarkTile(column, row);
    }
  }
}

void ChangedTiles::MarkAll() {
  marked_.fill(1);
  count_ = static_cast<int>(marked_.size());
}

void ChangedTiles::MarkTile(int column, int row) {
  std::uint8_t& tile = marked_[static_cast<std::size_t>(row) * kTileColumns + column];
  // Counts a tile only when it goes from 0 to 1. Nothing checks the range here, so column and row
  // must lie on the grid.
  count_ += tile == 0;
  tile = 1;
}

void ChangedTiles::Clear() {
  if (count_ == 0) return;
  marked_.fill(0);
  count_ = 0;
}

std::vector<ChangedArea> ChangedTiles::Areas() const {
  std::vector<ChangedArea> areas;
  if (count_ == 0) return areas;
  std::vector<std::size_t> open;  // the rectangles that reach down to the row of tiles above
  std::vector<std::size_t> reaching;
  for (int row = 0; row < kTileRows; ++row) {
    reaching.clear();
    for (int column = 0; column < kTileColumns;) {
      if (!Marked(column, row)) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < kTileColumns && Marked(end, row)) ++end;
      const int x = column * kTileSize;
      const int width = (end - column) * kTileSize;
      // Tiles 2 to 4 marked in two successive rows have x 32 and width 48 both times, and become
      // one area 32 high.
      const auto same_columns = [&](std::size_t i) {
        return areas[i].x == x && areas[i].width == width;
      };
      if (const auto above = std::find_if(open.begin(), open.end(), same_columns);
          above != open.end()) {
        areas[*above].height += kTileSize;
        reaching.push_back(*above);
      } else {
        reaching.push_back(areas.size());
        areas.push_back({x, row * kTileSize, width, kTileSize});
      }
      column = end;
    }
    // An unmarked row leaves this empty, so nothing joins across a gap.
    open.swap(reaching);
  }
  return areas;
}

}  // namespace bittiler
