// Composes what the PC-98 monitor shows: the shown page through the palette, the text layer
// over it, and the pointer on top.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/screen_outlines.h"

namespace bittiler {

inline constexpr Micros kBlinkHalfPeriod = 500'000;

std::uint32_t PaletteColour(std::uint16_t value);  // 12-bit to 0xAARRGGBB
void ComposeFrame(const Machine& machine, Micros now, Frame& frame);
// Composes only `area`, whose edges lie on the edges of text cells; the rest of `frame` stays.
void ComposeFrameArea(const Machine& machine, Micros now, const ChangedArea& area, Frame& frame);
// When the picture next changes by itself (blinking text), kForever if never.
Micros NextBlinkChange(const Machine& machine, Micros now);

// A frame kept between presents and composed again only where it changed: where the machine's
// graphics and text calls marked it, and where the pointer, the outlines, the input caret,
// blinking text, the palette or the shown page differ from what the frame shows.
class FrameComposer {
 public:
  // Brings the frame up to date with `machine` and clears its marks. The parts composed again,
  // the whole screen the first time; empty when nothing changed.
  std::span<const ChangedArea> Update(Machine& machine, Micros now);
  const Frame& frame() const { return frame_; }

 private:
  // What the frame shows besides the graphics and the text.
  struct Overlays {
    std::optional<std::array<int, 2>> arrow;        // x, y
    std::optional<std::array<int, 2>> cursor_cell;  // row, column
    std::optional<std::array<int, 2>> caret;        // row, column
    std::vector<ScreenOutline> outlines;
    bool blink_off = false;
    int shown_page = 0;
    std::array<std::uint16_t, kPaletteSize> palette{};
    bool operator==(const Overlays&) const = default;
  };
  static Overlays OverlaysOf(const Machine& machine, Micros now);
  static void MarkDifferences(const Overlays& before, const Overlays& after, const Machine& machine,
                              ChangedTiles& changed);

  Frame frame_;
  std::optional<Overlays> shown_;
  std::vector<ChangedArea> areas_;
};

}  // namespace bittiler
