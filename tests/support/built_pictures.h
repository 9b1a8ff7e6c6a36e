// The program's own pictures as the build wrote them, for tests that compare the screen with
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bittiler::testing {

// The block of BITTILER_PICTURE_DIR/NAME.gra; fails the test (empty block) if it is missing.
std::vector<std::uint16_t> BuiltPicture(const std::string& name);
std::vector<std::uint8_t> BuiltPictureFile(const std::string& name);

}  // namespace bittiler::testing
