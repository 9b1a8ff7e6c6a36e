// PC-98 keys: scan codes numbered as the keyboard's key table, and the key buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace bittiler {

inline constexpr std::uint8_t kScanEsc = 0x00;
inline constexpr std::uint8_t kScanBackSpace = 0x0E;
inline constexpr std::uint8_t kScanTab = 0x0F;
inline constexpr std::uint8_t kScanReturn = 0x1C;
inline constexpr std::uint8_t kScanSpace = 0x34;
inline constexpr std::uint8_t kScanDelete = 0x39;
inline constexpr std::uint8_t kScanUp = 0x3A;
inline constexpr std::uint8_t kScanLeft = 0x3B;
inline constexpr std::uint8_t kScanRight = 0x3C;
inline constexpr std::uint8_t kScanDown = 0x3D;
inline constexpr std::uint8_t kScanF1 = 0x62;

// Bits of the keyboard's shift status, as the PC-98 keyboard BIOS keeps it.
inline constexpr std::uint8_t kShiftKey = 0x01;
inline constexpr std::uint8_t kCtrlKey = 0x10;

// The 62 characters of the key table: position s is the key of scan code s.
const std::string& KeyTableText();
// The key word (scan << 8 | character) of the key whose legend is `legend` ('a' and 'A' are
// the same key); nothing for a character no key shows.
std::optional<std::uint16_t> KeyWordForLegend(char legend);
std::uint16_t KeyWordForScan(std::uint8_t scan);

// The key buffer holds what a PC-98's did; keys typed while it is full are lost.
inline constexpr std::size_t kKeyBufferSize = 16;

struct KeyboardItem;
// A key or typed text into the buffer; the text a key typed joins that key's entry.
void PushKey(KeyboardItem item);
// Takes one waiting key without blocking; 0 when none.
std::uint16_t TakeKey();
// Forgets every key typed so far: a prompt or dialog answers only what is typed to it.
void DropKeys();

struct KeyPress {
  std::uint16_t key_word = 0;
  std::uint8_t shift = 0;  // the shift status as the key went down
};
// Takes one waiting key with the shift keys held for it, without blocking; nothing when none.
std::optional<KeyPress> TakeKeyPress();
// Anything in the key buffer, typed text included.
bool KeyWaiting();
// The shift keys held now, as far as the keyboard has told: the BIOS's shift-status read.
std::uint8_t ShiftStatus();

}  // namespace bittiler
