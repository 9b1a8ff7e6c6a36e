// Every key and modifier click of the main screen, and the keys the window takes itself, one line
// each: the main loop runs the keys from it, the help page and --help list it. A new key is one
// more line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/catalogue.h"
#include "platform/keyboard.h"

namespace bittiler {

struct KeyBinding {
  std::string_view keys;    // as the help page names them: "Ctrl+Z"
  Msg does;                 // what they do, from the catalogue
  char legend = 0;          // the key by the character on it, or, when 0,
  std::uint8_t scan = 0;    // by its scan code (F1)
  std::uint8_t shift = 0;   // the shift keys held with it (kShiftKey, kCtrlKey)
  void (*run)() = nullptr;  // nothing for a click or a key the window itself takes
};

std::span<const KeyBinding> KeyTable();
// Whether the help page and --help show the line; an unlisted one is named by a listed one.
bool Listed(const KeyBinding& binding);
// The binding the main loop runs for this key, or nullptr: the main screen drops other keys.
const KeyBinding* KeyBindingFor(const KeyPress& press);

}  // namespace bittiler
