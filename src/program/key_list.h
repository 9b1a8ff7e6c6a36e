// The keys the window answers to beyond the editor's own: one row each, shown by --help and
// documented in the manual page. A new key is one more row.
#pragma once

#include <array>

namespace bittiler {

struct KeyHelp {
  const char* key;
  const char* meaning;
};

inline constexpr std::array<KeyHelp, 2> kWindowKeys = {{
    {"F11", "full screen on or off (back to the same window size)"},
    {"Alt+Enter", "full screen on or off, as F11"},
}};

}  // namespace bittiler
