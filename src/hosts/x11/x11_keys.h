// X11 keys to PC-98 key words, by the keysym the key types in the user's XKB layout rather than
// where it sits, so the key that types '[' is the PC-98 '[' key whatever the keyboard.
#pragma once

#include <cstdint>
#include <optional>

namespace bittiler {

// `sym`: the key's keysym at the first shift level of the active layout (what its cap shows
// unshifted); `keycode`: the X keycode, for the one key the layout cannot tell apart.
// Nothing for a key the PC-98 keyboard has no counterpart of.
std::optional<std::uint16_t> KeyWordForX11Key(std::uint32_t sym, std::uint32_t keycode);

// The PC-98 shift status of an X event's modifier mask: Shift and Ctrl.
std::uint8_t ShiftStatusForX11(std::uint16_t state);

// F11 and Alt+Enter belong to the window, not to the program.
bool IsX11FullscreenToggle(std::uint32_t sym, std::uint16_t state);

}  // namespace bittiler
