#include "hosts/common/changed_area.h"

#include <algorithm>
#include <cstring>

namespace bittiler {
namespace {

const std::uint32_t* Row(const Frame& frame, int y) {
  return frame.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
}

bool RowDiffers(const Frame& a, const Frame& b, int y) {
  return std::memcmp(Row(a, y), Row(b, y), kScreenWidth * sizeof(std::uint32_t)) != 0;
}

bool TileDiffers(const Frame& a, const Frame& b, int column, int row) {
  for (int y = row * kChangedTileSize; y < (row + 1) * kChangedTileSize; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * kScreenWidth +
                              static_cast<std::size_t>(column) * kChangedTileSize;
    if (std::memcmp(a.pixels.data() + first, b.pixels.data() + first,
                    kChangedTileSize * sizeof(std::uint32_t)) != 0) {
      return true;
    }
  }
  return false;
}

static_assert(kScreenWidth % kChangedTileSize == 0 && kScreenHeight % kChangedTileSize == 0);
constexpr int kTileColumns = kScreenWidth / kChangedTileSize;
constexpr int kTileRows = kScreenHeight / kChangedTileSize;

}  // namespace

std::vector<ChangedArea> FindChangedTiles(const Frame& before, const Frame& after) {
  constexpr std::size_t kBandPixels = static_cast<std::size_t>(kChangedTileSize) * kScreenWidth;
  std::vector<ChangedArea> areas;
  std::vector<std::size_t> open;  // the rectangles that reach down to the row of tiles above
  std::vector<std::size_t> reaching;
  for (int row = 0; row < kTileRows; ++row) {
    reaching.clear();
    const std::size_t band = static_cast<std::size_t>(row) * kBandPixels;
    if (std::memcmp(before.pixels.data() + band, after.pixels.data() + band,
                    kBandPixels * sizeof(std::uint32_t)) != 0) {
      for (int column = 0; column < kTileColumns;) {
        if (!TileDiffers(before, after, column, row)) {
          ++column;
          continue;
        }
        int end = column + 1;
        while (end < kTileColumns && TileDiffers(before, after, end, row)) ++end;
        const int x = column * kChangedTileSize;
        const int width = (end - column) * kChangedTileSize;
        const auto same_columns = [&](std::size_t i) {
          return areas[i].x == x && areas[i].width == width;
        };
        if (const auto above = std::find_if(open.begin(), open.end(), same_columns);
            above != open.end()) {
          areas[*above].height += kChangedTileSize;
          reaching.push_back(*above);
        } else {
          reaching.push_back(areas.size());
          areas.push_back({x, row * kChangedTileSize, width, kChangedTileSize});
        }
        column = end;
      }
    }
    open.swap(reaching);
  }
  return areas;
}

ChangedArea FindChangedArea(const Frame& before, const Frame& after) {
  int top = 0;
  while (top < kScreenHeight && !RowDiffers(before, after, top)) ++top;
  if (top == kScreenHeight) return {};
  int bottom = kScreenHeight - 1;
  while (!RowDiffers(before, after, bottom)) --bottom;

  int left = kScreenWidth;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint32_t* a = Row(before, y);
    const std::uint32_t* b = Row(after, y);
    // Only columns outside what is already known can widen the area.
    for (int x = 0; x < left; ++x) {
      if (a[x] != b[x]) {
        left = x;
        break;
      }
    }
    for (int x = kScreenWidth - 1; x > right; --x) {
      if (a[x] != b[x]) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace bittiler
