#include "hosts/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/keyboard.h"

namespace bittiler {
namespace {

constexpr std::string_view kYen = "\u00A5";

std::optional<std::uint8_t> ScanForNamedKey(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 10> kNamed = {{
      {"Escape", kScanEsc},
      {"Tab", kScanTab},
      {"Enter", kScanReturn},
      {" ", kScanSpace},
      {"Backspace", kScanBackSpace},
      {"Delete", kScanDelete},
      {"ArrowUp", kScanUp},
      {"ArrowDown", kScanDown},
      {"ArrowLeft", kScanLeft},
      {"ArrowRight", kScanRight},
  }};
  for (const auto& [name, scan] : kNamed) {
    if (key == name) return scan;
  }
  return std::nullopt;
}

// With Shift held the DOM reports the shifted character ("!"); the key itself is the unshifted
// one, which only the position tells for digits and letters.
std::optional<char> LegendOfPosition(std::string_view code) {
  if (code.size() == 6 && code.starts_with("Digit")) return code[5];
  if (code.size() == 4 && code.starts_with("Key")) return code[3];
  return std::nullopt;
}

std::optional<char> Legend(const DomKey& key) {
  // The JIS "\ _ ro" key types a backslash like the yen key does; on the PC-98 it is "_ ro".
  if (key.code == "IntlRo") return '_';
  if (key.key == kYen) return '\\';
  // The PC-98 ten-key pad has no Num Lock: it always types what its keys show.
  if (key.code.starts_with("Numpad") && key.code.size() == 7 && key.code[6] >= '0' &&
      key.code[6] <= '9') {
    return key.code[6];
  }
  if (key.key.size() == 1 && key.key[0] > ' ' && key.key[0] < 0x7F) {
    if (KeyWordForLegend(key.key[0])) return key.key[0];
  }
  if (key.shift) return LegendOfPosition(key.code);
  return std::nullopt;
}

bool IsOneCharacter(std::string_view utf8) {
  if (utf8.empty()) return false;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return utf8.size() == length;
}

}  // namespace

std::optional<std::uint16_t> KeyWordForDomKey(const DomKey& key) {
  if (key.control) return std::nullopt;
  if (const auto scan = ScanForNamedKey(key.key)) return KeyWordForScan(*scan);
  if (const auto legend = Legend(key)) return KeyWordForLegend(*legend);
  return std::nullopt;
}

std::string TextOfDomKey(const DomKey& key) {
  // Named keys ("Enter", "Shift", "F5") are words, not one character.
  if (key.control || !IsOneCharacter(key.key)) return {};
  if (static_cast<unsigned char>(key.key[0]) < 0x20) return {};
  return key.key;
}

}  // namespace bittiler
