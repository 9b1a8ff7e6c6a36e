/*
 * Turns legends and scan codes into key words and runs the machine's key buffer as a queue:
 * PushKey adds at the back, TakeKeyPress takes from the front, and TakeKey does the same but drops
 * the shift status. None of these calls pumps input, so they see only what is already in the
 * buffer.
 */
#include "platform/keyboard.h"

#include <cctype>

#include "platform/machine.h"

namespace bittiler {

const std::string& KeyTableText() {
  static const std::string table = std::string(1, '\x1B') + "1234567890-^\\" + '\x08' + '\x09' +
                                   "QWERTYUIOP@[" + '\x0D' + "ASDFGHJKL;:]ZXCVBNM,./_ xxxxx" +
                                   '\x1E' + '\x1D' + '\x1C' + '\x1F';
  return table;
}

std::optional<std::uint16_t> KeyWordForLegend(char legend) {
  const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(legend)));
  // The position found is the scan code: 'a' becomes 'A', which stands at 0x1D, so the key word is
  // 0x1D41.
  const std::string& table = KeyTableText();
  // Upper case never meets the lower-case "x" that stands for the keys without a character.
  const auto at = table.find(key);
  if (at == std::string::npos) return std::nullopt;
  return KeyWordForScan(static_cast<std::uint8_t>(at));
}

std::uint16_t KeyWordForScan(std::uint8_t scan) {
  const std::string& table = KeyTableText();
  // A scan code past the table gets character 0: kScanF1 (0x62) gives 0x6200.
  const auto character = scan < table.size() ? static_cast<std::uint8_t>(table[scan]) : 0;
  return static_cast<std::uint16_t>(scan << 8 | character);
}

std::uint16_t TakeKey() {
  const auto press = TakeKeyPress();
  return press ? press->key_word : 0;
}

std::optional<KeyPress> TakeKeyPress() {
  auto& keyboard = TheMachine().keyboard;
  while (!keyboard.empty()) {
    const KeyboardItem item = keyboard.front();
    keyboard.pop_front();
    // Text that came without a key is thrown away here, so this can return nothing although
    // KeyWaiting was true just before.
    if (item.key_word != 0) return KeyPress{item.key_word, item.shift};
  }
  return std::nullopt;
}

bool KeyWaiting() {
  return !TheMachine().keyboard.empty();
}

std::uint8_t ShiftStatus() {
  return TheMachine().shift_status;
}

}  // namespace bittiler

namespace bittiler {

void PushKey(KeyboardItem item) {
  auto& keyboard = TheMachine().keyboard;
  // Joining comes before the size check, so a key's text still reaches its entry when the buffer
  // is full. Only a printable key without text yet takes it; other text gets an entry of its own.
  if (item.key_word == 0 && !keyboard.empty()) {
    KeyboardItem& last = keyboard.back();
    const auto character = static_cast<std::uint8_t>(last.key_word & 0xFF);
    if (last.key_word != 0 && last.text.empty() && character >= 0x20 && character < 0x7F) {
      last.text = std::move(item.text);
      return;
    }
  }
  if (keyboard.size() >= kKeyBufferSize) return;
  keyboard.push_back(std::move(item));
}

void DropKeys() {
  TheMachine().keyboard.clear();
}

}  // namespace bittiler
