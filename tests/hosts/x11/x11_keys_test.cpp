#include "hosts/x11/x11_keys.h"

#include <gtest/gtest.h>
#include <xcb/xproto.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/keyboard.h"

namespace bittiler {
namespace {

// An ordinary key's X keycode: the mapping goes by keysym, whatever key carries it.
constexpr std::uint32_t kSomeKey = 38;

TEST(X11KeysTest, NamedKeysGiveTheirScanCodes) {
  const std::pair<std::uint32_t, std::uint8_t> cases[] = {
      {XKB_KEY_Escape, kScanEsc},          {XKB_KEY_Tab, kScanTab},
      {XKB_KEY_ISO_Left_Tab, kScanTab},    {XKB_KEY_Return, kScanReturn},
      {XKB_KEY_KP_Enter, kScanReturn},     {XKB_KEY_space, kScanSpace},
      {XKB_KEY_BackSpace, kScanBackSpace}, {XKB_KEY_Up, kScanUp},
      {XKB_KEY_Down, kScanDown},           {XKB_KEY_Left, kScanLeft},
      {XKB_KEY_Right, kScanRight},         {XKB_KEY_F1, kScanF1},
  };
  for (const auto& [sym, scan] : cases) {
    EXPECT_EQ(KeyWordForX11Key(sym, kSomeKey), KeyWordForScan(scan)) << std::hex << sym;
  }
}

TEST(X11KeysTest, KeysThatTypeACharacterGoByTheirLegend) {
  const struct {
    std::uint32_t sym;
    std::uint32_t keycode;
    char legend;
  } cases[] = {
      {XKB_KEY_a, kSomeKey, 'a'},
      {XKB_KEY_bracketleft, kSomeKey, '['},
      {XKB_KEY_7, kSomeKey, '7'},
      // The ten-key pad types its digits whatever Num Lock says.
      {XKB_KEY_KP_7, 79, '7'},
      {XKB_KEY_KP_Home, 79, '7'},
      {XKB_KEY_KP_Insert, 90, '0'},
      {XKB_KEY_KP_Delete, 91, '.'},
      {XKB_KEY_KP_Subtract, 82, '-'},
      {XKB_KEY_yen, 132, '\\'},
      {XKB_KEY_backslash, 51, '\\'},
      {XKB_KEY_backslash, 97, '_'},  // JIS "ro"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyWordForX11Key(c.sym, c.keycode), KeyWordForLegend(c.legend))
        << std::hex << c.sym << " on " << std::dec << c.keycode;
  }
  // The pad's arrows are its digits; the arrow keys stay arrows.
  EXPECT_NE(KeyWordForX11Key(XKB_KEY_KP_Left, 83), KeyWordForX11Key(XKB_KEY_Left, 113));
}

TEST(X11KeysTest, KeysThePc98LacksGiveNothing) {
  for (const std::uint32_t sym : {XKB_KEY_F11, XKB_KEY_Shift_L, XKB_KEY_Caps_Lock, XKB_KEY_Print,
                                  XKB_KEY_NoSymbol, XKB_KEY_eacute, XKB_KEY_KP_Add}) {
    EXPECT_FALSE(KeyWordForX11Key(sym, kSomeKey).has_value()) << std::hex << sym;
  }
}

TEST(X11KeysTest, ShiftAndCtrlBecomeTheShiftStatus) {
  const std::pair<std::uint16_t, std::uint8_t> cases[] = {
      {0, 0},
      {XCB_MOD_MASK_SHIFT, kShiftKey},
      {XCB_MOD_MASK_CONTROL, kCtrlKey},
      {XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, kCtrlKey | kShiftKey},
      // Alt, Caps Lock, Num Lock and a held button are no shift keys of the PC-98.
      {XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 | XCB_KEY_BUT_MASK_BUTTON_1, 0},
  };
  for (const auto& [state, status] : cases) EXPECT_EQ(ShiftStatusForX11(state), status) << state;
  // Ctrl+Z is the Z key with Ctrl held: the key keeps its legend.
  EXPECT_EQ(KeyWordForX11Key(XKB_KEY_z, 52), KeyWordForLegend('Z'));
}

TEST(X11KeysTest, F11AndAltEnterToggleFullScreenAndNothingElseDoes) {
  EXPECT_TRUE(IsX11FullscreenToggle(XKB_KEY_F11, 0));
  EXPECT_TRUE(IsX11FullscreenToggle(XKB_KEY_Return, XCB_MOD_MASK_1));
  EXPECT_TRUE(IsX11FullscreenToggle(XKB_KEY_KP_Enter, XCB_MOD_MASK_1 | XCB_MOD_MASK_2));
  EXPECT_FALSE(IsX11FullscreenToggle(XKB_KEY_Return, 0));
  EXPECT_FALSE(IsX11FullscreenToggle(XKB_KEY_Return, XCB_MOD_MASK_CONTROL));
  EXPECT_FALSE(IsX11FullscreenToggle(XKB_KEY_F10, 0));
}

}  // namespace
}  // namespace bittiler
