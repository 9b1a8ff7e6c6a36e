// Where two frames differ, so a present uploads only that part of the screen. Both look only
// inside `within`, the parts the machine says may have changed.
#pragma once

#include <span>
#include <vector>

#include "platform/changed_tiles.h"
#include "platform/host.h"

namespace bittiler {

// The smallest rectangle holding every pixel that differs.
ChangedArea FindChangedArea(
    const Frame& before, const Frame& after,
    std::span<const ChangedArea> within = std::span<const ChangedArea>(&kFullFrame, 1));

inline constexpr int kChangedTileSize = kTileSize;

// The tiles of kChangedTileSize pixels square that hold a pixel that differs, joined into
// rectangles as ChangedTiles::Areas joins them. A click changes a few places far apart (the
// canvas, the preview, a number); sending only those beats sending the rectangle around them.
std::vector<ChangedArea> FindChangedTiles(
    const Frame& before, const Frame& after,
    std::span<const ChangedArea> within = std::span<const ChangedArea>(&kFullFrame, 1));

}  // namespace bittiler
