// Whole-file reads and replacing writes through the editor's host file code, with its DOS error
// numbers turned back into words for a command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace bittiler::gra {

// At most the first `limit` bytes, as the editor's readers take them; throws GraError.
std::vector<std::uint8_t> ReadInput(const std::filesystem::path& path, std::size_t limit);
// Refuses, before any work is done for it, an output WriteOutput could not replace; and clears
// the temporary files killed runs left in its folder. Throws GraError.
void CheckOutput(const std::filesystem::path& path);
// Through a temporary file and a rename; throws GraError.
void WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace bittiler::gra
