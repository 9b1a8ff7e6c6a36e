#include "hosts/common/changed_area.h"

#include <cstring>

namespace bittiler {
namespace {

const std::uint32_t* Row(const Frame& frame, int y) {
  return frame.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
}

bool RowDiffers(const Frame& a, const Frame& b, int y) {
  return std::memcmp(Row(a, y), Row(b, y), kScreenWidth * sizeof(std::uint32_t)) != 0;
}

}  // namespace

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
