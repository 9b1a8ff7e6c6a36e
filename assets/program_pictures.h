// Where the title, sample and mascot pictures come from: a file of that name in the current
// directory, as the original read them, and otherwise the copy built into the binary.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace bittiler::assets {

// `file_name` as the program names it ("1616.gra"); the directory is searched regardless of case,
// as DOS names are. A file there that is not a valid picture, or not of the built-in copy's
// size, gives way to the built-in copy, so start-up never fails on it. A name with neither is
// error 53.
void LoadProgramPicture(const std::string& file_name, std::span<std::uint16_t> buffer);

}  // namespace bittiler::assets
