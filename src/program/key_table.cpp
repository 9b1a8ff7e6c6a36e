#include "program/key_table.h"

#include "program/editor_keys.h"
#include "program/help_page.h"
#include "program/tile_keys.h"

namespace bittiler {
namespace {

constexpr std::uint8_t kCtrl = kCtrlKey;
constexpr std::uint8_t kShift = kShiftKey;

constexpr KeyBinding kKeys[] = {
    {"Ctrl+Z", "元に戻す", "undo", 'Z', 0, kCtrl, UndoKey},
    {"Ctrl+Shift+Z", "やり直す", "redo", 'Z', 0, kCtrl | kShift, RedoKey},
    {"Ctrl+Y", "やり直す", "redo", 'Y', 0, kCtrl, RedoKey},
    {"Ctrl+S", "保存", "save, as the menu box", 'S', 0, kCtrl, SaveKey},
    {"Ctrl+O", "読み込み", "load, as the menu box", 'O', 0, kCtrl, LoadKey},
    {"Ctrl+N", "やり直し（白紙から）", "start over, as the menu box", 'N', 0, kCtrl, StartOverKey},
    {"Ctrl+Q", "おわり", "end, as the menu box", 'Q', 0, kCtrl, ExitKey},
    {"Ctrl+E", "PNG で書き出す", "export NAME16.png", 'E', 0, kCtrl, ExportKey},
    {"F1", "この案内", "this page", 0, kScanF1, 0, ShowHelpPage},
    {"?", "この案内", "this page", '/', 0, kShift, ShowHelpPage},
    {"Shift+click", "直線を描く", "line from the last painted cell", 0, 0, 0, nullptr},
    {"Ctrl+click", "色を拾う", "the colour there becomes the pen", 0, 0, 0, nullptr},
    {"T", "タイル表示", "tiled view 3 x 3, or the grid", 'T', 0, 0, TiledViewKey},
    {"Ctrl+arrow", "1 ドットずらす", "picture 1 pixel over, wrapping", 0, 0, 0, nullptr},
    {"Ctrl+Shift+arrow", "半分ずらす", "half its size over, wrapping", 0, 0, 0, nullptr},
    // Unlisted: the two lines above name them.
    {"", "", "", 0, kScanLeft, kCtrl, ShiftLeftKey},
    {"", "", "", 0, kScanRight, kCtrl, ShiftRightKey},
    {"", "", "", 0, kScanUp, kCtrl, ShiftUpKey},
    {"", "", "", 0, kScanDown, kCtrl, ShiftDownKey},
    {"", "", "", 0, kScanLeft, kCtrl | kShift, HalfShiftLeftKey},
    {"", "", "", 0, kScanRight, kCtrl | kShift, HalfShiftRightKey},
    {"", "", "", 0, kScanUp, kCtrl | kShift, HalfShiftUpKey},
    {"", "", "", 0, kScanDown, kCtrl | kShift, HalfShiftDownKey},
    // The window takes these itself.
    {"F11", "全画面", "full screen on or off", 0, 0, 0, nullptr},
    {"Alt+Enter", "全画面", "full screen on or off, as F11", 0, 0, 0, nullptr},
};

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
  const std::uint8_t shift = press.shift & (kShiftKey | kCtrlKey);
  for (const KeyBinding& binding : kKeys) {
    if (binding.run != nullptr && ScanOf(binding) == scan && binding.shift == shift)
      return &binding;
  }
  return nullptr;
}

}  // namespace bittiler
