/*
 * Compares two frames inside given candidate areas and reports what differs, either as marked
 * tiles or as one bounding rectangle. Both entry points clip each candidate to the screen first,
 * because the row comparisons index the pixel arrays without checking bounds. Changes outside the
 * candidates can go unreported, so callers must pass areas that cover whatever may have been
 * drawn.
 */
#include "hosts/common/changed_area.h"

#include <algorithm>
#include <cstring>

namespace bittiler {
namespace {

const std::uint32_t* Row(const Frame& frame, int y) {
  return frame.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
}

bool SpanDiffers(const Frame& a, const Frame& b, int x, int y, int width) {
  const std::size_t first =
      static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
  return std::memcmp(a.pixels.data() + first, b.pixels.data() + first,
                     static_cast<std::size_t>(width) * sizeof(std::uint32_t)) != 0;
}

bool TileDiffers(const Frame& a, const Frame& b, int column, int row) {
  for (int y = row * kTileSize; y < (row + 1) * kTileSize; ++y) {
    // One differing row settles the tile, so the rest are not compared.
    if (SpanDiffers(a, b, column * kTileSize, y, kTileSize)) return true;
  }
  return false;
}

// Cuts the area to the screen by its edges, not its size: x = -5 with width 20 becomes x = 0 with
// width 15. An area wholly off the screen comes back as the default, empty one.
ChangedArea Clipped(const ChangedArea& area) {
  const int left = std::max(area.x, 0);
  const int top = std::max(area.y, 0);
  const int right = std::min(area.x + area.width, kScreenWidth);
  const int bottom = std::min(area.y + area.height, kScreenHeight);
  if (area.Empty() || left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

// The smallest rectangle inside `area` holding every pixel that differs.
ChangedArea ChangedInside(const Frame& before, const Frame& after, const ChangedArea& area) {
  const int right_end = area.x + area.width;
  int top = area.y;
  int bottom = area.y + area.height - 1;
  while (top <= bottom && !SpanDiffers(before, after, area.x, top, area.width)) ++top;
  // Past this point row top is known to differ, so the upward scan below needs no bound of its
  // own: it stops at top at the latest.
  if (top > bottom) return {};
  while (!SpanDiffers(before, after, area.x, bottom, area.width)) --bottom;

  // Both start beyond the opposite edge, so the first row is scanned from each side until a
  // difference is met. If columns 4 and 7 of a ten-wide area at x = 0 differ, later rows check
  // only columns 0 to 3 and 8 to 9.
  int left = right_end;
  int right = area.x - 1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint32_t* a = Row(before, y);
    const std::uint32_t* b = Row(after, y);
    // Only columns outside what is already known can widen the area.
    for (int x = area.x; x < left; ++x) {
      if (a[x] != b[x]) {
        left = x;
        break;
      }
    }
    for (int x = right_end - 1; x > right; --x) {
      if (a[x] != b[x]) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// An empty area is passed over, as its position would otherwise stretch the result. The result
// also covers the gap between the two: 2x2 at (0, 0) and 1x1 at (5, 5) give 6x6 at (0, 0).
ChangedArea Union(const ChangedArea& a, const ChangedArea& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<ChangedArea> FindChangedTiles(const Frame& before, const Frame& after,
                                          std::span<const ChangedArea> within) {
  ChangedTiles differing;
  differing.Clear();
  for (const ChangedArea& candidate : within) {
    const ChangedArea area = Clipped(candidate);
    if (area.Empty()) continue;
    // The last row and column come from the last pixel inside the area, not the edge after it, so
    // an area ending on a tile border does not pull in the next tile.
    for (int row = area.y / kTileSize; row <= (area.y + area.height - 1) / kTileSize; ++row) {
      for (int column = area.x / kTileSize; column <= (area.x + area.width - 1) / kTileSize;
           ++column) {
        // Overlapping candidates do not compare a marked tile again. The whole tile is compared
        // even where the candidate covers only part of it.
        if (!differing.Marked(column, row) && TileDiffers(before, after, column, row)) {
          differing.MarkTile(column, row);
        }
      }
    }
  }
  return differing.Areas();
}

ChangedArea FindChangedArea(const Frame& before, const Frame& after,
                            std::span<const ChangedArea> within) {
  ChangedArea changed;
  for (const ChangedArea& candidate : within) {
    const ChangedArea area = Clipped(candidate);
    // Each candidate is shrunk to its differing pixels before it is merged, so unchanged
    // candidates add nothing.
    if (!area.Empty()) changed = Union(changed, ChangedInside(before, after, area));
  }
  return changed;
}

}  // namespace bittiler
