/*
 * Keeps the key bindings in one constant table and finds the one a key press asks for. Presses are
 * compared by scan code, so a binding given by its character is first turned into one through
 * KeyWordForLegend. Rows without a function serve the listings and are never returned for a press.
 */
#include "program/key_table.h"

#include "program/editor_keys.h"
#include "program/help_page.h"
#include "program/tile_keys.h"

namespace bittiler {
namespace {

constexpr std::uint8_t kCtrl = kCtrlKey;
constexpr std::uint8_t kShift = kShiftKey;

// The first matching row wins, so two rows with a function must differ in key or shift state, as
// Ctrl+Z and Ctrl+Shift+Z do.
constexpr KeyBinding kKeys[] = {
    {"Ctrl+Z", Msg::KeyUndo, 'Z', 0, kCtrl, UndoKey},
    {"Ctrl+Shift+Z", Msg::KeyRedo, 'Z', 0, kCtrl | kShift, RedoKey},
    {"Ctrl+Y", Msg::KeyRedo, 'Y', 0, kCtrl, RedoKey},
    {"Ctrl+S", Msg::KeySave, 'S', 0, kCtrl, SaveKey},
    {"Ctrl+O", Msg::KeyLoad, 'O', 0, kCtrl, LoadKey},
    {"Ctrl+N", Msg::KeyStartOver, 'N', 0, kCtrl, StartOverKey},
    {"Ctrl+Q", Msg::KeyExit, 'Q', 0, kCtrl, ExitKey},
    {"Ctrl+E", Msg::KeyExport, 'E', 0, kCtrl, ExportKey},
    {"F1", Msg::KeyHelp, 0, kScanF1, 0, ShowHelpPage},
    {"?", Msg::KeyHelp, '/', 0, kShift, ShowHelpPage},
    {"Shift+click", Msg::KeyLine, 0, 0, 0, nullptr},
    {"Ctrl+click", Msg::KeyPick, 0, 0, 0, nullptr},
    {"T", Msg::KeyTiledView, 'T', 0, 0, TiledViewKey},
    {"Ctrl+arrow", Msg::KeyWrapShift, 0, 0, 0, nullptr},
    {"Ctrl+Shift+arrow", Msg::KeyHalfShift, 0, 0, 0, nullptr},
    // Unlisted: the two lines above name them.
    {"", Msg::KeyWrapShift, 0, kScanLeft, kCtrl, ShiftLeftKey},
    {"", Msg::KeyWrapShift, 0, kScanRight, kCtrl, ShiftRightKey},
    {"", Msg::KeyWrapShift, 0, kScanUp, kCtrl, ShiftUpKey},
    {"", Msg::KeyWrapShift, 0, kScanDown, kCtrl, ShiftDownKey},
    {"", Msg::KeyHalfShift, 0, kScanLeft, kCtrl | kShift, HalfShiftLeftKey},
    {"", Msg::KeyHalfShift, 0, kScanRight, kCtrl | kShift, HalfShiftRightKey},
    {"", Msg::KeyHalfShift, 0, kScanUp, kCtrl | kShift, HalfShiftUpKey},
    {"", Msg::KeyHalfShift, 0, kScanDown, kCtrl | kShift, HalfShiftDownKey},
    // The window takes these itself.
    {"F11", Msg::KeyFullScreen, 0, 0, 0, nullptr},
    {"Alt+Enter", Msg::KeyFullScreenAlt, 0, 0, 0, nullptr},
};

// The legend wins when a row has both; `scan` counts only when the legend is 0.
std::uint8_t ScanOf(const KeyBinding& binding) {
  if (binding.legend == 0) return binding.scan;
  const auto word = KeyWordForLegend(binding.legend);
  return word ? static_cast<std::uint8_t>(*word >> 8) : 0;
}

}  // namespace

bool Listed(const KeyBinding& binding) {
  return !binding.keys.empty();
}

std::span<const KeyBinding> KeyTable() {
  return kKeys;
}

const KeyBinding* KeyBindingFor(const KeyPress& press) {
  const auto scan = static_cast<std::uint8_t>(press.key_word >> 8);
  // Other shift bits are masked off and cannot spoil a match, but Ctrl and Shift must match
  // exactly: Ctrl+Shift+S finds nothing, though Ctrl+S saves.
  const std::uint8_t shift = press.shift & (kShiftKey | kCtrlKey);
  for (const KeyBinding& binding : kKeys) {
    // The test of `run` keeps click rows, whose scan code is 0, from matching a press with scan
    // code 0.
    if (binding.run != nullptr && ScanOf(binding) == scan && binding.shift == shift)
      return &binding;
  }
  return nullptr;
}

}  // namespace bittiler
