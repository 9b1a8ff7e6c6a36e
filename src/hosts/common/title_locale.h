// The C library's character type, as a window title needs it. Xlib, and SDL through it, writes a
// title in the character set of LC_CTYPE: in "C", POSIX or a locale that is not installed the
// title's characters beyond ASCII cannot be written, and SDL then leaves the title as it was.
#pragma once

namespace bittiler {

// Takes LC_CTYPE from the environment and, where its character set is not UTF-8, uses C.UTF-8
// instead. True when the character type is UTF-8 afterwards.
bool UseUtf8CharacterType();

}  // namespace bittiler
