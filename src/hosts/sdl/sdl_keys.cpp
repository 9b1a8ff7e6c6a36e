#include "hosts/sdl/sdl_keys.h"

#include "platform/keyboard.h"

namespace bittiler {
namespace {

constexpr SDL_Keycode kYen = 0xA5;

std::optional<std::uint8_t> ScanForNamedKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return kScanEsc;
    case SDLK_TAB:
      return kScanTab;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return kScanReturn;
    case SDLK_SPACE:
      return kScanSpace;
    case SDLK_BACKSPACE:
      return kScanBackSpace;
    case SDLK_DELETE:
      return kScanDelete;
    case SDLK_UP:
      return kScanUp;
    case SDLK_DOWN:
      return kScanDown;
    case SDLK_LEFT:
      return kScanLeft;
    case SDLK_RIGHT:
      return kScanRight;
    case SDLK_F1:
      return kScanF1;
    default:
      return std::nullopt;
  }
}

// The character on the key, for keys that type one.
std::optional<char> Legend(const SDL_Keysym& key) {
  // The JIS "\ _ ro" key types a backslash like the yen key does; on the PC-98 it is "_ ro".
  if (key.scancode == SDL_SCANCODE_INTERNATIONAL1) return '_';
  if (key.sym == kYen) return '\\';
  if (key.sym > ' ' && key.sym < 0x7F) return static_cast<char>(key.sym);
  // The PC-98 ten-key pad has no Num Lock: it always types what its keys show.
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) {
    return static_cast<char>('1' + (key.sym - SDLK_KP_1));
  }
  switch (key.sym) {
    case SDLK_KP_0:
      return '0';
    case SDLK_KP_PERIOD:
      return '.';
    case SDLK_KP_COMMA:
      return ',';
    case SDLK_KP_MINUS:
      return '-';
    case SDLK_KP_DIVIDE:
      return '/';
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::uint16_t> KeyWordForSdlKey(const SDL_Keysym& key) {
  if (const auto scan = ScanForNamedKey(key.sym)) return KeyWordForScan(*scan);
  if (const auto legend = Legend(key)) return KeyWordForLegend(*legend);
  return std::nullopt;
}

std::uint8_t ShiftStatusForSdl(Uint16 mod) {
  std::uint8_t status = 0;
  if ((mod & KMOD_SHIFT) != 0) status |= kShiftKey;
  if ((mod & KMOD_CTRL) != 0) status |= kCtrlKey;
  return status;
}

bool IsFullscreenToggle(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return enter && (key.mod & KMOD_ALT) != 0;
}

}  // namespace bittiler
