// The mascot of the title and farewell screens: it flies up with a chirp at every step, wraps
// around the screen edges (recolouring two palette entries as it does), and goes home when it
// comes to rest over the title or the size boxes. Where it rests is kept from run to run.
#pragma once

#include <vector>

namespace bittiler {

inline constexpr int kMascotHomeX = 600;
inline constexpr int kMascotHomeY = 364;
inline constexpr int kMascotLeft = 4;
inline constexpr int kMascotRight = 608;
inline constexpr int kMascotTop = 4;
inline constexpr int kMascotBottom = 364;
inline constexpr int kMascotSteps = 19;
inline constexpr int kHomecomingSteps = 11;
inline constexpr const char* kMascotFile = "nezu32.gra";

// NOLINTBEGIN(readability-identifier-naming): the original's records keep its field names.
struct MascotState {
  int MascotX = kMascotHomeX;  // top-left corner as last drawn
  int MascotY = kMascotHomeY;
  int MascotDX = 0;  // where the last run left it, from home
  int MascotDY = 0;
  int MascotRuns = 0;
};
// NOLINTEND(readability-identifier-naming)

MascotState& Mascot();
// Program start: at home, no run yet.
void ResetMascot();

// One run of the animation. The mascot must be drawn (Xor) at home + (MascotDX, MascotDY) and the
// pointer hidden. Palette entries 3 and 8 may be changed on return.
void BounceMascot();
// The end of a run that came to rest in the way: erases the mascot, plays the homecoming
// sweep and draws it at home.
void SendMascotHome();

// The pieces of one step, apart from the screen, the tones and the random numbers.
struct PaletteChange {
  enum class Kind { Set, Reset };
  Kind kind = Kind::Reset;
  int index = 0;
  int value = 0;
};

struct WrappedPosition {
  int x = 0;
  int y = 0;
  std::vector<PaletteChange> changes;  // in the order they are made
};

// The height after the rise of step i with the random lift k, rounded half to even.
int RisenMascotY(int y, int i, int k);
// The wrap rules: vertical first, then sideways; exactly on a bound stays.
WrappedPosition WrapMascot(int x, int y, int i);
// True where a resting mascot would hide the title or the size boxes, so it is sent home.
bool MascotRestsInTheWay(int x, int y);

}  // namespace bittiler
