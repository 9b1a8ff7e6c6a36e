#include "hosts/web/web_keys.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace bittiler {
namespace {

struct KeyCase {
  DomKey key;
  std::optional<std::uint16_t> word;
  std::string text;
};

std::uint16_t Legend(char c) {
  return *KeyWordForLegend(c);
}

TEST(WebKeys, KeysMapByLegendAsTheDesktopDoes) {
  const KeyCase cases[] = {
      {{"Enter", "Enter"}, KeyWordForScan(kScanReturn), ""},
      {{"Enter", "NumpadEnter"}, KeyWordForScan(kScanReturn), ""},
      {{"Escape", "Escape"}, KeyWordForScan(kScanEsc), ""},
      {{"Backspace", "Backspace"}, KeyWordForScan(kScanBackSpace), ""},
      {{"Tab", "Tab"}, KeyWordForScan(kScanTab), ""},
      {{"ArrowLeft", "ArrowLeft"}, KeyWordForScan(kScanLeft), ""},
      {{" ", "Space"}, KeyWordForScan(kScanSpace), " "},
      {{"a", "KeyA"}, Legend('A'), "a"},
      {{"A", "KeyA", true}, Legend('A'), "A"},
      // An AZERTY keyboard: the key that types 'a' is the PC-98 'A' wherever it sits.
      {{"a", "KeyQ"}, Legend('A'), "a"},
      {{"[", "BracketLeft"}, Legend('['), "["},
      // Shifted, the DOM reports what was typed; the key is still the digit's.
      {{"!", "Digit1", true}, Legend('1'), "!"},
      {{"\u00A5", "IntlYen"}, Legend('\\'), "\u00A5"},
      {{"\\", "IntlRo"}, Legend('_'), "\\"},
      {{"7", "Numpad7"}, Legend('7'), "7"},
      {{"Home", "Numpad7"}, Legend('7'), ""},    // no Num Lock on the PC-98 pad
      {{"\u3042", ""}, std::nullopt, "\u3042"},  // typed through an input method
      {{"F5", "F5"}, std::nullopt, ""},
      {{"Shift", "ShiftLeft", true}, std::nullopt, ""},
      {{"r", "KeyR", false, true}, std::nullopt, ""},  // Ctrl+R is the browser's
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key.key + " / " + c.key.code);
    EXPECT_EQ(KeyWordForDomKey(c.key), c.word);
    EXPECT_EQ(TextOfDomKey(c.key), c.text);
  }
}

}  // namespace
}  // namespace bittiler
