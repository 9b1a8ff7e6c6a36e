// The editor's 16 default colours as 8-bit RGB, in the tool's names: the platform's, shared
// with everything else that turns pictures into RGB and back.
#pragma once

#include "formats/picture_colours.h"

namespace bittiler::gra {

using bittiler::ExactColour;
using bittiler::NearestColour;
using bittiler::PaletteRgb;
using bittiler::PaletteRgbs;
using bittiler::Rgb;

inline constexpr int kColours = kPictureColours;

}  // namespace bittiler::gra
