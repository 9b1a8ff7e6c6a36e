/*
 * Saves, restores and outlines rectangles of text cells. SaveText and RestoreText walk the same
 * span through ForEachSpanCell, one column wider than the rectangle on either side, so a buffer
 * must be restored with the rectangle it was saved with. DrawRuledBox prints through the text
 * layer, and so moves its cursor.
 */
#include "platform/text_box.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "platform/text.h"

namespace bittiler::Util {
namespace {

// The PC-98 ruled-line pieces, as Shift-JIS bytes.
constexpr char kTopLeft[] = "\x86\xAE";
constexpr char kTopEdge[] = "\x86\xA2";
constexpr char kTopRight[] = "\x86\xB4";
constexpr char kLeftEdge[] = "\x86\xA4";
constexpr char kRightEdge[] = "\x86\xA5";
constexpr char kBottomLeft[] = "\x86\xB7";
constexpr char kBottomEdge[] = "\x86\xA3";
constexpr char kBottomRight[] = "\x86\xBD";

int SpanWidth(const TextRect& rect) {
  return rect.Right - rect.Left + 3;
}
int SpanRows(const TextRect& rect) {
  return rect.Bottom - rect.Top + 1;
}

// Calls `visit(cell index, buffer offset)` for each cell of the saved span that is on the screen.
template <typename Visit>
void ForEachSpanCell(const TextRect& rect, std::size_t buffer_size, Visit visit) {
  const int width = SpanWidth(rect);
  const int rows = SpanRows(rect);
  if (width <= 0 || rows <= 0) return;
  // Each cell takes two words, its character and its attribute. The check comes before the first
  // visit, so a short buffer throws with nothing copied.
  if (buffer_size < static_cast<std::size_t>(2 * width * rows))
    throw RunTimeError(ErrorCode::IllegalFunctionCall);
  for (int row = rect.Top; row <= rect.Bottom; ++row) {
    if (row < 1 || row > kTextRows) continue;
    for (int k = 0; k < width; ++k) {
      const int column = rect.Left - 1 + k;
      if (column < 1 || column > kTextColumns) continue;
      // Cells off the screen still count in the offset, so the others keep their places in the
      // buffer.
      visit(CellIndex(row, column), static_cast<std::size_t>((row - rect.Top) * width + k));
    }
  }
}

std::string Repeat(const char* piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// A line end on the last row would scroll the whole layer up.
LineEnd EndOfRow(int row) {
  return row < kTextRows ? LineEnd::NewLine : LineEnd::Keep;
}

}  // namespace

void MakeRect(TextRect& rect, int left, int top, int right, int bottom) {
  rect.Left = left;
  rect.Right = right;
  if (rect.Right < rect.Left) std::swap(rect.Left, rect.Right);
  rect.Top = top;
  rect.Bottom = bottom;
  if (rect.Bottom < rect.Top) std::swap(rect.Top, rect.Bottom);
}

bool InRect(int column, int row, const TextRect& rect) {
  return rect.Left <= column && column <= rect.Right && rect.Top <= row && row <= rect.Bottom;
}

std::size_t RectBufSize(const TextRect& rect) {
  // Leaves one column more than the span needs: rows 5 to 7 and columns 10 to 19 give 3 * 13 * 2 =
  // 78 words, where the copy uses 3 * 12 * 2 = 72.
  const int size = SpanRows(rect) * (rect.Right - rect.Left + 4) * 2;
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

void SaveText(const TextRect& rect, std::span<std::uint16_t> buffer) {
  const TextLayer& text = TheMachine().text;
  const std::size_t attributes = static_cast<std::size_t>(SpanWidth(rect) * SpanRows(rect));
  ForEachSpanCell(rect, buffer.size(), [&](std::size_t cell, std::size_t at) {
    buffer[at] = text.characters[cell];
    buffer[attributes + at] = text.attributes[cell];
  });
}

void RestoreText(const TextRect& rect, std::span<const std::uint16_t> buffer) {
  Machine& machine = TheMachine();
  const std::size_t attributes = static_cast<std::size_t>(SpanWidth(rect) * SpanRows(rect));
  ForEachSpanCell(rect, buffer.size(), [&](std::size_t cell, std::size_t at) {
    machine.text.characters[cell] = buffer[at];
    machine.text.attributes[cell] = buffer[attributes + at];
    // Turns the cell index back into row and column, both from 1: cell 165 is row 3, column 6.
    MarkTextCell(machine.changed, static_cast<int>(cell) / kTextColumns + 1,
                 static_cast<int>(cell) % kTextColumns + 1);
  });
  machine.frame_dirty = true;
}

void DrawRuledBox(const TextRect& rect) {
  // Each ruled piece is two cells wide, so a row takes 2n + 4 cells. Columns 10 to 19 give n = 3
  // and fill exactly ten; columns 10 to 20 give n = 4 and reach column 21, which the saved span
  // still covers.
  const int n = std::max((rect.Right - rect.Left - 2) / 2, 0);
  Locate(rect.Top, rect.Left);
  PrintShiftJis(kTopLeft + Repeat(kTopEdge, n) + kTopRight, EndOfRow(rect.Top));
  for (int row = rect.Top + 1; row < rect.Bottom; ++row) {
    Locate(row, rect.Left);
    PrintShiftJis(kLeftEdge + std::string(static_cast<std::size_t>(2 * n), ' ') + kRightEdge,
                  EndOfRow(row));
  }
  Locate(rect.Bottom, rect.Left);
  PrintShiftJis(kBottomLeft + Repeat(kBottomEdge, n) + kBottomRight, EndOfRow(rect.Bottom));
}

}  // namespace bittiler::Util
