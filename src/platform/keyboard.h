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
inline constexpr std::uint8_t kScanUp = 0x3A;
inline constexpr std::uint8_t kScanLeft = 0x3B;
inline constexpr std::uint8_t kScanRight = 0x3C;
inline constexpr std::uint8_t kScanDown = 0x3D;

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

}  // namespace bittiler
