// The program's icon: the mascot as the program draws it, in the default palette, with the
// background (colour 0) transparent.
#pragma once

#include <cstdint>
#include <vector>

namespace bittiler::assets {

struct ProgramIcon {
  int edge = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
};

ProgramIcon MakeProgramIcon();

}  // namespace bittiler::assets
