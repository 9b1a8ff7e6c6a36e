// From program start to the editor: the title screen and the size selection.
#pragma once

#include <array>
#include <string_view>

#include "core/main_screen.h"

namespace bittiler {

inline constexpr int kTitleEntries = 34;
// The title pictures, entry by entry; the last digits of a name give its edge. Letters that
// come twice share one picture.
inline constexpr std::array<std::string_view, kTitleEntries> kTitleNames = {
    "b64",    "t64",   "i64",                                                  // B T I
    "i16",    "t16",   "m16",   "a16",   "p16",   "p16",    "e16",    "d16",   // itmapped
    "i16",    "l16",   "e16",   "w16",   "o16",   "r16",    "k16",    "sp16",  // ilework_
    "a16",    "n16",   "d16",                                                  // and
    "c16",    "o16",   "n16",   "s16",                                         // cons
    "ve32",   "vee16", "ver16", "one32", "dot16", "zero32", "zero32",          // Ver1.00
    "nezu32",
};

struct TitlePlace {
  int x;
  int y;
};

// Where entry i (0-32) of the title goes.
TitlePlace TitlePlaceOf(int entry);
// The size chosen by a left press at pointer y on the size selection (160-255).
int SizeForBand(int y);

void ShowTitle();
// Sets PictureSize, BlankPicture and BlankCell; returns the click that chose. Both buttons end
// the program through the farewell screen; closing the window ends it at once.
ClickMark ChooseSize();

}  // namespace bittiler
