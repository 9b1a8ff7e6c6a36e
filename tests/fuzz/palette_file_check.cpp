/*
 * Decodes arbitrary bytes as a palette file, checks the range of what was taken and encodes it
 * again to compare with the input.
 */
#include "formats/palette_file.h"
#include "fuzz/fuzz_checks.h"

namespace bittiler::fuzz {

std::string CheckPaletteFile(Bytes bytes) {
  std::string fault;
  const std::optional<Palette> palette = DecodePaletteFile(bytes, fault);
  if (!palette) return fault.empty() ? "a palette file was refused without saying why" : "";
  for (const std::uint16_t entry : *palette) {
    if (entry > 0xFFF) return "an entry beyond 12 bits was taken";
  }
  const std::vector<std::uint8_t> again = EncodePaletteFile(*palette);
  // The four-iterator form compares lengths as well, so a file with extra trailing bytes that was
  // taken fails here.
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
    return "a taken palette file does not write back to its own bytes";
  return "";
}

}  // namespace bittiler::fuzz
