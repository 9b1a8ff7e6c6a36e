/*
 * Writes text into the cells kept in the Machine, reads cells back as UTF-8, and runs the one-line
 * prompt. PrintText converts to Shift-JIS and hands on to PrintShiftJis, which decodes one
 * character at a time into one cell or two neighbouring ones. Cursor, colour, cells and the marks
 * of what changed live in the Machine, so printing goes on where the call before left the cursor.
 * InputLine echoes through the same printing functions and sets the column back itself to take
 * text away.
 */
#include "platform/text.h"

#include <algorithm>
#include <vector>

#include "platform/encoding.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

// Marks the right half of a double-width character. The second byte of a JIS code lies in
// 0x21..0x7E, so bit 7 is free: 0x2422 is stored as 0x2422 and 0x24A2.
constexpr std::uint16_t kRightHalf = 0x0080;

// The PC-98 ruled-line codes in the user area of Shift-JIS, drawn with the thick box-drawing
// characters of JIS row 8.
std::uint16_t RuledLineJis(std::uint16_t sjis) {
  switch (sjis) {
    case 0x86A2:
    case 0x86A3:
      return 0x282C;  // ━
    case 0x86A4:
    case 0x86A5:
      return 0x282D;  // ┃
    case 0x86AE:
      return 0x282E;  // ┏
    case 0x86B4:
      return 0x282F;  // ┓
    case 0x86BD:
      return 0x2830;  // ┛
    case 0x86B7:
      return 0x2831;  // ┗
    default:
      return 0x2129;  // ？
  }
}

void Scroll() {
  TheMachine().changed.MarkAll();
  TextLayer& text = TheMachine().text;
  // The ranges overlap; a forward copy is right because each row moves to a lower index.
  std::copy(text.characters.begin() + kTextColumns, text.characters.end(), text.characters.begin());
  std::copy(text.attributes.begin() + kTextColumns, text.attributes.end(), text.attributes.begin());
  std::fill(text.characters.end() - kTextColumns, text.characters.end(), ' ');
  std::fill(text.attributes.end() - kTextColumns, text.attributes.end(), 7);
}

void NextRow() {
  Machine& m = TheMachine();
  m.text_column = 1;
  // On the last row the cursor stays where it is and the layer moves up instead.
  if (m.text_row == kTextRows) {
    Scroll();
  } else {
    ++m.text_row;
  }
}

void PutCell(std::uint16_t character) {
  Machine& m = TheMachine();
  // The column may stand at 81 after a full row. It wraps only when another cell is written, so
  // filling row 25 to its end does not scroll.
  if (m.text_column > kTextColumns) NextRow();
  const std::size_t i = CellIndex(m.text_row, m.text_column);
  m.text.characters[i] = character;
  m.text.attributes[i] = static_cast<std::uint16_t>(m.text_colour);
  MarkTextCell(m.changed, m.text_row, m.text_column);
  ++m.text_column;
  m.frame_dirty = true;
}

void PutCharacter(std::uint16_t jis_or_byte, bool double_width) {
  Machine& m = TheMachine();
  if (!double_width) {
    PutCell(jis_or_byte);
    return;
  }
  if (m.text_column == kTextColumns) NextRow();  // a double-width character never splits
  PutCell(jis_or_byte);
  PutCell(static_cast<std::uint16_t>(jis_or_byte | kRightHalf));
}

void Finish(LineEnd end) {
  if (end == LineEnd::NewLine) NextRow();
}

// The Shift-JIS character at `at`, its byte count, and its cell code.
struct Decoded {
  std::size_t bytes;
  std::uint16_t code;
  bool double_width;
};

Decoded Decode(std::string_view sjis, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(sjis[at]);
  // A lead byte that ends the string has no partner and becomes a single cell. The bytes 86 AE
  // make 0x86AE, which maps to 0x282E and fills two cells.
  if (IsShiftJisLeadByte(lead) && at + 1 < sjis.size()) {
    const auto code =
        static_cast<std::uint16_t>(lead << 8 | static_cast<std::uint8_t>(sjis[at + 1]));
    const std::uint16_t jis = (code >> 8) == 0x86 ? RuledLineJis(code) : ShiftJisToJis(code);
    return {2, jis, true};
  }
  return {1, lead, false};
}

std::string CellCharacterUtf8(std::uint16_t cell) {
  if (cell < 0x100) return ShiftJisToUtf8(std::string(1, static_cast<char>(cell)));
  const std::uint16_t sjis = JisToShiftJis(static_cast<std::uint16_t>(cell & ~kRightHalf));
  const char bytes[2] = {static_cast<char>(sjis >> 8), static_cast<char>(sjis & 0xFF)};
  return ShiftJisToUtf8(std::string_view(bytes, 2));
}

}  // namespace

void Locate(int row, int column) {
  Machine& m = TheMachine();
  m.text_row = std::clamp(row, 1, kTextRows);
  m.text_column = std::clamp(column, 1, kTextColumns);
}

void SetTextColour(int code) {
  TheMachine().text_colour = code & 31;
}
int TextColour() {
  return TheMachine().text_colour;
}

void PrintShiftJis(std::string_view sjis, LineEnd end) {
  for (std::size_t at = 0; at < sjis.size();) {
    const Decoded d = Decode(sjis, at);
    PutCharacter(d.code, d.double_width);
    at += d.bytes;
  }
  Finish(end);
}

void PrintText(std::string_view utf8, LineEnd end) {
  PrintShiftJis(Utf8ToShiftJis(utf8), end);
}

void PrintNumber(int value, LineEnd end) {
  const std::string digits = std::to_string(value);
  // 5 prints as " 5 " and -5 as "-5 ".
  PrintText((value < 0 ? digits : " " + digits) + " ", end);
}

void PrintBlanks(int count, LineEnd end) {
  PrintText(std::string(static_cast<std::size_t>(std::max(count, 0)), ' '), end);
}

void ClearText() {
  Machine& m = TheMachine();
  m.text.characters.fill(' ');
  // Cells go back to attribute 7, while the current text colour stays for what is printed next.
  m.text.attributes.fill(7);
  m.text_row = 1;
  m.text_column = 1;
  m.frame_dirty = true;
  m.changed.MarkAll();
}

std::string InputLine(std::string_view prompt) {
  return InputLine(prompt, kTextColumns);
}

std::string InputLine(std::string_view prompt, int last_column) {
  return InputLine(prompt, last_column, "");
}

// `line` and `widths` grow and shrink together, one width for each character, so that Backspace
// knows how many cells to blank. The shorter overloads end here, with column 80 as the limit and
// nothing offered.
std::string InputLine(std::string_view prompt, int last_column, std::string_view offered) {
  Machine& m = TheMachine();
  PrintText(prompt);
  // Only what is typed to the prompt answers it. The pointer is not read while it waits: a
  // click made meanwhile is taken in as a pause takes it, so that it acts on nothing after it.
  PumpInput(PumpMode::Pause);
  DropKeys();
  std::string line;
  std::vector<int> widths;  // cells of each character typed, for Backspace
  const int colour = m.text_colour;
  const int start_column = m.text_column;
  const auto type = [&](std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      std::size_t next = at + 1;
      while (next < text.size() && (static_cast<std::uint8_t>(text[next]) & 0xC0) == 0x80) ++next;
      const std::string character(text.substr(at, next - at));
      at = next;
      if (static_cast<std::uint8_t>(character[0]) < 0x20 || character[0] == 0x7F) continue;
      // A character that does not fit is skipped, but a narrower one after it may still go in: at
      // column 40 with `last_column` 40, a two-cell character is dropped and a one-cell one taken.
      const int cells = ShiftJisLength(character);
      // The line stays on its row and in its field: typing stops at the last column.
      if (m.text_column + cells - 1 > last_column) continue;
      line += character;
      widths.push_back(cells);
      PrintText(character);
    }
  };
  // The offered text, until the first key: then it goes, or turns into typed text.
  bool offering = !offered.empty();
  // Wipes the offer and, with `keep`, types it again in the normal colour. The text is copied
  // first because `line` is cleared before `type` fills it anew. Only what fitted the field is in
  // `line`, so an accepted offer returns just that.
  const auto settle_offer = [&](bool keep) {
    offering = false;
    const std::string kept = line;
    m.text_column = start_column;
    PrintBlanks(static_cast<int>(ShiftJisLength(kept)));
    m.text_column = start_column;
    SetTextColour(colour);
    line.clear();
    widths.clear();
    if (keep) type(kept);
  };
  if (offering) {
    SetTextColour(colour | 8);
    type(offered);
    SetTextColour(colour);
  }
  IdlePoll poll;
  m.input_caret = true;
  m.frame_dirty = true;
  for (;;) {
    poll.Next();
    PumpInput(PumpMode::Pause);
    // Both ways out, this one and Return, switch the caret off first.
    if (QuitRequested()) {
      m.input_caret = false;
      m.frame_dirty = true;
      throw InputInterrupted{};
    }
    while (!m.keyboard.empty()) {
      const KeyboardItem item = m.keyboard.front();
      m.keyboard.pop_front();
      const auto scan = static_cast<std::uint8_t>(item.key_word >> 8);
      if (item.key_word != 0 && scan == kScanReturn) {
        if (offering) settle_offer(true);
        m.input_caret = false;
        NextRow();
        return line;
      }
      if (item.key_word != 0 && scan == kScanBackSpace) {
        if (offering) settle_offer(true);
        if (widths.empty()) continue;
        const int cells = widths.back();
        widths.pop_back();
        // Drop the last UTF-8 character.
        std::size_t cut = line.size() - 1;
        while (cut > 0 && (static_cast<std::uint8_t>(line[cut]) & 0xC0) == 0x80) --cut;
        // For "aあ", four bytes, `cut` goes from 3 back to 1, which leaves "a".
        line.erase(cut);
        m.text_column -= cells;
        const int column = m.text_column;
        PrintBlanks(cells);
        m.text_column = column;
        continue;
      }
      // An item without text leaves the offer standing.
      if (offering && !item.text.empty()) settle_offer(false);
      type(item.text);
    }
  }
}

std::string TextCellCharacter(int row, int column) {
  return CellCharacterUtf8(TheMachine().text.characters[CellIndex(row, column)]);
}

int TextCellAttribute(int row, int column) {
  return TheMachine().text.attributes[CellIndex(row, column)];
}

std::string TextRowString(int row, int column, int width) {
  const TextLayer& text = TheMachine().text;
  std::string result;
  const int last = std::min(kTextColumns, column + width - 1);
  for (int c = column; c <= last; ++c) {
    const std::uint16_t cell = text.characters[CellIndex(row, c)];
    const bool right_half = cell >= 0x100 && (cell & kRightHalf) != 0;
    // A right half is skipped only when its left half was just taken in this call. A range that
    // starts on a right half still yields the whole character, once.
    if (right_half && c > column && text.characters[CellIndex(row, c - 1)] == (cell & ~kRightHalf))
      continue;
    result += CellCharacterUtf8(cell);
  }
  return result;
}

}  // namespace bittiler
