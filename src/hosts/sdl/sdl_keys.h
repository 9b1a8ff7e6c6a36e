// Host keys to PC-98 key words, by what the key types in the user's layout rather than where it
// sits, so the key that types '[' is the PC-98 '[' key whatever the keyboard.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace bittiler {

// Nothing for a key the PC-98 keyboard has no counterpart of.
std::optional<std::uint16_t> KeyWordForSdlKey(const SDL_Keysym& key);

// The PC-98 shift status of SDL's modifier state: Shift and Ctrl, either side.
std::uint8_t ShiftStatusForSdl(Uint16 mod);

// F11 and Alt+Enter belong to the window, not to the program.
bool IsFullscreenToggle(const SDL_Keysym& key);

}  // namespace bittiler
