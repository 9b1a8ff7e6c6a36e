// UTF-8, Shift-JIS (CP932) and JIS conversion: the one place where the program's texts become
// PC-98 character codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bittiler {

// Characters that Shift-JIS cannot hold become "?".
std::string Utf8ToShiftJis(std::string_view utf8);
std::string ShiftJisToUtf8(std::string_view sjis);
// Length in Shift-JIS bytes, that is text cells: a full-width character counts 2.
int ShiftJisLength(std::string_view utf8);
// The longest start of the text that fits in `cells` text cells, whole characters only.
std::string CutToCells(std::string_view utf8, int cells);

bool IsShiftJisLeadByte(std::uint8_t byte);
// Two-byte Shift-JIS code (lead << 8 | trail) to the JIS X 0208 code and back.
std::uint16_t ShiftJisToJis(std::uint16_t sjis);
std::uint16_t JisToShiftJis(std::uint16_t jis);

}  // namespace bittiler
