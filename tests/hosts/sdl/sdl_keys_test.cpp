/*
 * Checks how SDL key descriptions turn into PC-98 key words, shift status bits and the full-screen
 * toggle. The Key helper fills an SDL_Keysym by hand, so the tests need no window and no event
 * queue. The tables name the expected key by its scan code or legend, not by a numeric word.
 */
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace bittiler {
namespace {

// The scancode matters only where the symbol alone is ambiguous, as with the JIS key whose symbol
// is a plain backslash.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
               SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  key.scancode = scancode;
  return key;
}

TEST(SdlKeysTest, NamedKeysGiveTheirScanCodes) {
  const std::pair<SDL_Keycode, std::uint8_t> cases[] = {
      {SDLK_ESCAPE, kScanEsc},      {SDLK_TAB, kScanTab},     {SDLK_RETURN, kScanReturn},
      {SDLK_KP_ENTER, kScanReturn}, {SDLK_SPACE, kScanSpace}, {SDLK_BACKSPACE, kScanBackSpace},
      {SDLK_UP, kScanUp},           {SDLK_DOWN, kScanDown},   {SDLK_LEFT, kScanLeft},
      {SDLK_RIGHT, kScanRight},     {SDLK_F1, kScanF1},
  };
  for (const auto& [sym, scan] : cases) {
    // The right side is a plain word, so an empty result fails the comparison too.
    EXPECT_EQ(KeyWordForSdlKey(Key(sym)), KeyWordForScan(scan)) << SDL_GetKeyName(sym);
  }
}

TEST(SdlKeysTest, KeysThatTypeACharacterGoByTheirLegend) {
  const std::pair<SDL_Keysym, char> cases[] = {
      {Key('a'), 'a'},
      {Key('['), '['},
      {Key('7'), '7'},
      {Key(SDLK_KP_7), '7'},  // the ten-key pad types its digits whatever Num Lock says
      {Key(SDLK_KP_0), '0'},
      {Key(SDLK_KP_MINUS), '-'},
      {Key(0xA5), '\\'},                                         // the yen key
      {Key('\\', KMOD_NONE, SDL_SCANCODE_INTERNATIONAL1), '_'},  // JIS "ro"
  };
  for (const auto& [key, legend] : cases) {
    EXPECT_EQ(KeyWordForSdlKey(key), KeyWordForLegend(legend)) << legend;
  }
}

TEST(SdlKeysTest, KeysThePc98LacksGiveNothing) {
  for (const SDL_Keycode sym : {SDLK_F11, SDLK_LSHIFT, SDLK_CAPSLOCK, SDLK_PRINTSCREEN}) {
    // A key without a counterpart gives an empty optional, not a word of zero.
    EXPECT_FALSE(KeyWordForSdlKey(Key(sym)).has_value()) << SDL_GetKeyName(sym);
  }
}

TEST(SdlKeysTest, ShiftAndCtrlOfEitherSideBecomeTheShiftStatus) {
  // One side's bit is enough, and the two modifiers add up. Alt, Caps Lock and Num Lock leave the
  // status at 0.
  const std::pair<Uint16, std::uint8_t> cases[] = {
      {KMOD_NONE, 0},
      {KMOD_LSHIFT, kShiftKey},
      {KMOD_RSHIFT, kShiftKey},
      {KMOD_LCTRL, kCtrlKey},
      {KMOD_RCTRL | KMOD_LSHIFT, kCtrlKey | kShiftKey},
      {KMOD_LALT | KMOD_CAPS | KMOD_NUM, 0},
  };
  for (const auto& [mod, status] : cases) EXPECT_EQ(ShiftStatusForSdl(mod), status) << mod;
  // Ctrl+Z is the Z key with Ctrl held: the key keeps its legend.
  EXPECT_EQ(KeyWordForSdlKey(Key('z', KMOD_LCTRL)), KeyWordForLegend('Z'));
}

TEST(SdlKeysTest, F11AndAltEnterToggleFullScreenAndNothingElseDoes) {
  EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_F11)));
  EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_RETURN)));
  // Return needs Alt in particular: another modifier does not make it a toggle.
  EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_RETURN, KMOD_LCTRL)));
  EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_F10)));
}

}  // namespace
}  // namespace bittiler
