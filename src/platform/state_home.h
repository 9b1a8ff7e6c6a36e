// The user's state folder as the XDG base directories define it.
#pragma once

#include <filesystem>
#include <optional>

namespace bittiler {

// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state; none without a home.
std::optional<std::filesystem::path> XdgStateHome();
// Where this run keeps state between runs, as its host says; none: it keeps none.
std::optional<std::filesystem::path> StateHome();

}  // namespace bittiler
