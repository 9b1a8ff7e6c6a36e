#include "platform/util_keys.h"

#include "platform/keyboard.h"

namespace bittiler::Util {

std::uint16_t KeyRead() {
  return TakeKey();
}

// The keyboard module builds the table on first use; asking for it here does that early.
void MakeKeyTable() {
  (void)KeyTableText();
}

std::string KeyChar(int scan) {
  const std::string& table = KeyTableText();
  const auto position = static_cast<unsigned>(scan);
  if (position >= table.size()) return "";
  return std::string(1, table[position]);
}

}  // namespace bittiler::Util
