// Browser keys to PC-98 key words, as the SDL host maps them: by what the key types in the user's
// layout (the DOM's `key`), so the key that types '[' is the PC-98 '[' key whatever the keyboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bittiler {

struct DomKey {
  std::string key;   // KeyboardEvent.key: "a", "Enter", "¥" ...
  std::string code;  // KeyboardEvent.code: "KeyA", "IntlRo" ...
  bool shift = false;
  bool control = false;  // Ctrl, Alt or Meta: a shortcut, not typing
};

// Nothing for a key the PC-98 keyboard has no counterpart of.
std::optional<std::uint16_t> KeyWordForDomKey(const DomKey& key);

// The text the key types into a line being entered; empty for keys that type nothing.
std::string TextOfDomKey(const DomKey& key);

}  // namespace bittiler
