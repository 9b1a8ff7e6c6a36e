// Module Util, its keyboard half: a key read that never waits and the key letters of scan codes.
#pragma once

#include <cstdint>
#include <string>

namespace bittiler::Util {

// The next waiting key word (scan code << 8 | character), or 0 at once when none waits.
std::uint16_t KeyRead();
void MakeKeyTable();
// The key-table character of a scan code; "" for codes outside the table.
std::string KeyChar(int scan);

}  // namespace bittiler::Util
