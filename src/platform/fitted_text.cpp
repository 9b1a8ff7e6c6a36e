#include "platform/fitted_text.h"

#include <cstdint>

#include "platform/encoding.h"
#include "platform/text.h"

namespace bittiler {
namespace {

bool ContinuationByte(char c) {
  return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80;
}

// The text cells of one UTF-8 character.
int CellsOf(std::string_view character) {
  return static_cast<std::uint8_t>(character[0]) < 0x80 ? 1 : ShiftJisLength(character);
}

// The text cells of a whole text, a character at a time as the tail below is measured.
int CellsOfText(std::string_view text) {
  int cells = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t next = at + 1;
    while (next < text.size() && ContinuationByte(text[next])) ++next;
    cells += CellsOf(text.substr(at, next - at));
    at = next;
  }
  return cells;
}

}  // namespace

// One pass over the path and one over the few characters of its tail that can be shown, so that
// the time stays linear in the path's length however long a planted name is.
std::string ShortenFromLeft(std::string_view path, int cells) {
  if (CellsOfText(path) <= cells) return std::string(path);
  const int mark = ShiftJisLength(kCutMark);
  const bool has_drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\';
  const std::string_view drive = has_drive ? path.substr(0, 3) : std::string_view{};
  const std::size_t name_start = path.find_last_of('\\') + 1;  // 0 when there is no folder
  // From the end: the longest tail from a separator after the drive that fits beside drive and
  // mark, else the longest tail of characters that fits beside the mark alone.
  const int drive_and_mark = static_cast<int>(drive.size()) + mark;
  const int folder_room = drive_and_mark > cells ? -1 : cells - drive_and_mark;
  const int tail_room = cells < mark ? cells : cells - mark;
  std::size_t folder_tail = std::string_view::npos;
  std::size_t tail = path.size();
  int used = 0;
  for (std::size_t end = path.size(); end > 0;) {
    std::size_t start = end - 1;
    while (start > 0 && ContinuationByte(path[start])) --start;
    used += CellsOf(path.substr(start, end - start));
    if (used > folder_room && used > tail_room) break;
    if (used <= tail_room) tail = start;
    if (used <= folder_room && path[start] == '\\' && start >= drive.size() && start < name_start)
      folder_tail = start;
    end = start;
  }
  if (folder_tail != std::string_view::npos) {
    return std::string(drive) + std::string(kCutMark) + std::string(path.substr(folder_tail));
  }
  if (cells < mark) return std::string(path.substr(tail));
  return std::string(kCutMark) + std::string(path.substr(tail));
}

std::vector<std::string> WrapToCells(std::string_view text, int cells) {
  std::vector<std::string> rows;
  while (ShiftJisLength(text) > cells) {
    // The longest start that fits, ending on a character boundary.
    std::size_t full = 0;
    int used = 0;
    while (full < text.size()) {
      std::size_t next = full + 1;
      while (next < text.size() && (static_cast<std::uint8_t>(text[next]) & 0xC0) == 0x80) ++next;
      const int width = ShiftJisLength(text.substr(full, next - full));
      if (used + width > cells) break;
      used += width;
      full = next;
    }
    if (full == 0) break;  // not even one character fits
    std::size_t cut = full;
    const std::size_t blank = text.substr(0, full + 1).find_last_of(" (");
    if (blank != std::string_view::npos && blank > 0) cut = blank;
    rows.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  rows.emplace_back(text);
  return rows;
}

void PrintInField(std::string_view text, int cells) {
  const std::string fitted = ShortenFromLeft(text, cells);
  PrintText(fitted);
  PrintBlanks(cells - ShiftJisLength(fitted));
}

}  // namespace bittiler
