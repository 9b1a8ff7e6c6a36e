// The 80 x 25 text layer over the graphics: the BASIC printing operations. Texts are UTF-8 in
// the program and Shift-JIS cells on the layer.
#pragma once

#include <string>
#include <string_view>

namespace bittiler {

enum class LineEnd { Keep, NewLine };

void Locate(int row, int column);
void SetTextColour(int code);
int TextColour();
void PrintText(std::string_view utf8, LineEnd end = LineEnd::Keep);
// BASIC's number form: a blank (or the minus sign), the digits, a trailing blank.
void PrintNumber(int value, LineEnd end = LineEnd::Keep);
void PrintBlanks(int count, LineEnd end = LineEnd::Keep);
// Prints Shift-JIS bytes as they are, for the PC-98 ruled-line codes that have no UTF-8 form.
void PrintShiftJis(std::string_view sjis, LineEnd end = LineEnd::Keep);
void ClearText();

// Prints the prompt, takes typed text with echo until Return (Backspace edits) and moves to the
// next row. Returns the line as UTF-8.
// Throws InputInterrupted when the window is asked to close meanwhile.
std::string InputLine(std::string_view prompt);
// The same, typing no further than `last_column`.
std::string InputLine(std::string_view prompt, int last_column);
// The same with `offered` standing after the prompt in reverse video: Return takes it, the first
// character typed replaces it, and Backspace edits it as if it had been typed.
std::string InputLine(std::string_view prompt, int last_column, std::string_view offered);

// What a text cell shows, as UTF-8: the whole character for either half of a double-width one.
std::string TextCellCharacter(int row, int column);
int TextCellAttribute(int row, int column);
// A row of cells from `column` on, as UTF-8, each double-width character once.
std::string TextRowString(int row, int column = 1, int width = 80);

}  // namespace bittiler
