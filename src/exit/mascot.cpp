/*
 * Flies the mascot once and remembers where it lands. For each step BounceMascot takes a height
 * from RisenMascotY, a drift from Sideways and the edge rules from WrapMascot, then moves the
 * picture. Drawing is by Xor, so a second paste at the same spot erases the first, and g_state
 * must match what is on the screen. The landing place is kept as an offset from home, where the
 * next run starts.
 */
#include "exit/mascot.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "assets/program_pictures.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

MascotState g_state;
std::array<std::uint16_t, 601> g_mascot_image{};

struct XRange {
  int left;
  int right;
};

struct RestingBand {
  int top;
  int bottom;
  std::vector<XRange> ranges;
};

// Tried in order; only the first band holding y counts.
const std::array<RestingBand, 4> kRestingBands = {{
    {20, 110, {{0, 580}}},
    {111, 135, {{5, 200}}},
    {135, 255, {{130, 256}, {372, 571}}},
    {280, 363, {{64, 350}}},
}};

void Paste(int x, int y) {
  PasteBlock(x, y, g_mascot_image, PasteMode::Xor);
}

void Apply(const std::vector<PaletteChange>& changes) {
  for (const PaletteChange& change : changes) {
    if (change.kind == PaletteChange::Kind::Set) {
      SetPaletteEntry(change.index, change.value);
    } else {
      ResetPalette();
    }
  }
}

// The remainder picks the course: 0 to 2 flies straight, 3 to 5 drifts left, 6 to 8 drifts right.
// BounceMascot raises MascotRuns first, so the run that makes it 4 drifts left.
int Sideways(int x) {
  const int m = g_state.MascotRuns % 9;
  if (m <= 2) return x;
  const int shift = static_cast<int>(std::floor(Random() * 25));
  return m <= 5 ? x - shift : x + shift;
}

}  // namespace

MascotState& Mascot() {
  return g_state;
}

void ResetMascot() {
  g_state = MascotState{};
}

int RisenMascotY(int y, int i, int k) {
  // The rise shrinks from 70 at i = 1000 to 7 at i = 100, so a large k makes a late step sink: 100
  // - 7 + 30 = 123.
  return static_cast<int>(std::nearbyint(y - i * 7 / 100.0 + k));
}

WrappedPosition WrapMascot(int x, int y, int i) {
  WrappedPosition p{x, y, {}};
  if (y < kMascotTop) {
    p.changes.push_back({PaletteChange::Kind::Set, 8, i});
    p.y = kMascotBottom;
  } else if (y > kMascotBottom) {
    p.changes.push_back({PaletteChange::Kind::Reset, 0, 0});
    p.y = kMascotTop;
  }
  if (x < kMascotLeft) {
    p.changes.push_back({PaletteChange::Kind::Reset, 0, 0});
    // Leaving at the left comes back in at home, x = 600, not at the right bound 608.
    p.x = kMascotHomeX;
  } else if (x > kMascotRight) {
    p.changes.push_back({PaletteChange::Kind::Set, 3, i});
    p.x = kMascotLeft;
  }
  return p;
}

bool MascotRestsInTheWay(int x, int y) {
  for (const RestingBand& band : kRestingBands) {
    if (y < band.top || y > band.bottom) continue;
    for (const XRange& range : band.ranges) {
      if (x >= range.left && x <= range.right) return true;
    }
    // At (400, 135) the band from 111 to 135 decides and gives false, although the next band holds
    // that point too.
    return false;
  }
  return false;
}

void BounceMascot() {
  ++g_state.MascotRuns;
  g_state.MascotX = kMascotHomeX + g_state.MascotDX;
  g_state.MascotY = kMascotHomeY + g_state.MascotDY;
  int old_x = g_state.MascotX, old_y = g_state.MascotY;
  assets::LoadProgramPicture(kMascotFile, g_mascot_image);
  SeedRandom(static_cast<int>(std::floor((Clock() - 32767) / 1.5)));
  for (int i = 1000; i >= 100; i -= 50) {
    PlayTone(i - 50, 0.1);
    PlayTone(i - 10, 0.3);
    PlayTone(i, 0.5);
    const int k = static_cast<int>(std::nearbyint(Random() * 30));
    const int y = RisenMascotY(g_state.MascotY, i, k);
    const int x = Sideways(g_state.MascotX);
    const WrappedPosition wrapped = WrapMascot(x, y, i);
    Apply(wrapped.changes);
    g_state.MascotX = wrapped.x;
    g_state.MascotY = wrapped.y;
    // The first pass erases the picture that was on the screen before the run.
    Paste(old_x, old_y);
    Paste(g_state.MascotX, g_state.MascotY);
    old_x = g_state.MascotX;
    old_y = g_state.MascotY;
  }
  // Must come before the offsets are taken: going home makes both 0.
  if (MascotRestsInTheWay(g_state.MascotX, g_state.MascotY)) SendMascotHome();
  g_state.MascotDX = g_state.MascotX - kMascotHomeX;
  g_state.MascotDY = g_state.MascotY - kMascotHomeY;
}

void SendMascotHome() {
  Paste(g_state.MascotX, g_state.MascotY);
  for (int j = 2000; j >= 1000; j -= 100) {
    PlayTone(j - 200, 0.1);
    PlayTone(j - 50, 0.3);
    PlayTone(j, 0.5);
  }
  g_state.MascotX = kMascotHomeX;
  g_state.MascotY = kMascotHomeY;
  Paste(kMascotHomeX, kMascotHomeY);
}

}  // namespace bittiler
