#include "hosts/x11/x11_keys.h"

#include <xcb/xproto.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/keyboard.h"

namespace bittiler {
namespace {

// The JIS "\ _ ro" key (evdev KEY_RO) types a backslash like the yen key does; on the PC-98
// it is "_ ro".
constexpr std::uint32_t kJisRoKeycode = 97;

std::optional<std::uint8_t> ScanForNamedKey(std::uint32_t sym) {
  switch (sym) {
    case XKB_KEY_Escape:
      return kScanEsc;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
      return kScanTab;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return kScanReturn;
    case XKB_KEY_space:
      return kScanSpace;
    case XKB_KEY_BackSpace:
      return kScanBackSpace;
    case XKB_KEY_Up:
      return kScanUp;
    case XKB_KEY_Down:
      return kScanDown;
    case XKB_KEY_Left:
      return kScanLeft;
    case XKB_KEY_Right:
      return kScanRight;
    case XKB_KEY_F1:
      return kScanF1;
    default:
      return std::nullopt;
  }
}

// The PC-98 ten-key pad has no Num Lock: it always types what its keys show, so each pad key
// counts by its digit whichever of its two keysyms Num Lock selects.
std::optional<char> PadLegend(std::uint32_t sym) {
  switch (sym) {
    case XKB_KEY_KP_0:
    case XKB_KEY_KP_Insert:
      return '0';
    case XKB_KEY_KP_1:
    case XKB_KEY_KP_End:
      return '1';
    case XKB_KEY_KP_2:
    case XKB_KEY_KP_Down:
      return '2';
    case XKB_KEY_KP_3:
    case XKB_KEY_KP_Next:
      return '3';
    case XKB_KEY_KP_4:
    case XKB_KEY_KP_Left:
      return '4';
    case XKB_KEY_KP_5:
    case XKB_KEY_KP_Begin:
      return '5';
    case XKB_KEY_KP_6:
    case XKB_KEY_KP_Right:
      return '6';
    case XKB_KEY_KP_7:
    case XKB_KEY_KP_Home:
      return '7';
    case XKB_KEY_KP_8:
    case XKB_KEY_KP_Up:
      return '8';
    case XKB_KEY_KP_9:
    case XKB_KEY_KP_Prior:
      return '9';
    case XKB_KEY_KP_Decimal:
    case XKB_KEY_KP_Delete:
      return '.';
    case XKB_KEY_KP_Separator:
      return ',';
    case XKB_KEY_KP_Subtract:
      return '-';
    case XKB_KEY_KP_Divide:
      return '/';
    default:
      return std::nullopt;
  }
}

// The character on the key, for keys that type one.
std::optional<char> Legend(std::uint32_t sym, std::uint32_t keycode) {
  if (keycode == kJisRoKeycode && sym == XKB_KEY_backslash) return '_';
  if (sym == XKB_KEY_yen) return '\\';
  // Latin-1 keysyms are their characters.
  if (sym > ' ' && sym < 0x7F) return static_cast<char>(sym);
  return PadLegend(sym);
}

}  // namespace

std::optional<std::uint16_t> KeyWordForX11Key(std::uint32_t sym, std::uint32_t keycode) {
  if (const auto scan = ScanForNamedKey(sym)) return KeyWordForScan(*scan);
  if (const auto legend = Legend(sym, keycode)) return KeyWordForLegend(*legend);
  return std::nullopt;
}

std::uint8_t ShiftStatusForX11(std::uint16_t state) {
  std::uint8_t status = 0;
  if ((state & XCB_MOD_MASK_SHIFT) != 0) status |= kShiftKey;
  if ((state & XCB_MOD_MASK_CONTROL) != 0) status |= kCtrlKey;
  return status;
}

bool IsX11FullscreenToggle(std::uint32_t sym, std::uint16_t state) {
  if (sym == XKB_KEY_F11) return true;
  const bool enter = sym == XKB_KEY_Return || sym == XKB_KEY_KP_Enter;
  // Alt is Mod1 in every layout XKB ships.
  return enter && (state & XCB_MOD_MASK_1) != 0;
}

}  // namespace bittiler
