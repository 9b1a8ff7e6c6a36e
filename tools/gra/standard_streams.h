// Standard input and output as one whole file each, for the file name "-".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bittiler::gra {

// At most the first `limit` bytes of standard input; throws GraError.
std::vector<std::uint8_t> ReadStandardInput(std::size_t limit);
// Refuses a terminal, where a PNG or picture would only garble the screen; throws GraError.
void WriteStandardOutput(std::span<const std::uint8_t> bytes);

}  // namespace bittiler::gra
