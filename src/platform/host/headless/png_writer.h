// Writes a composed frame as an RGB PNG, for snapshots of what the screen shows.
#pragma once

#include <filesystem>
#include <string>

#include "platform/host.h"

namespace bittiler {

// False, with a reason in `error`, when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Frame& frame, std::string& error);

}  // namespace bittiler
