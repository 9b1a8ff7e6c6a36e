#include "platform/fitted_text.h"

#include <cstdint>

#include "platform/encoding.h"
#include "platform/text.h"

namespace bittiler {
namespace {

// The start of the last UTF-8 characters of `text` that fit in `cells`.
std::size_t TailStart(std::string_view text, int cells) {
  std::size_t start = text.size();
  int used = 0;
  while (start > 0) {
    std::size_t previous = start - 1;
    while (previous > 0 && (static_cast<std::uint8_t>(text[previous]) & 0xC0) == 0x80) --previous;
    const int width = ShiftJisLength(text.substr(previous, start - previous));
    if (used + width > cells) break;
    used += width;
    start = previous;
  }
  return start;
}

}  // namespace

std::string ShortenFromLeft(std::string_view path, int cells) {
  if (ShiftJisLength(path) <= cells) return std::string(path);
  const int mark = ShiftJisLength(kCutMark);
  const bool has_drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\';
  const std::string_view drive = has_drive ? path.substr(0, 3) : std::string_view{};
  const std::size_t name_start = path.find_last_of('\\') + 1;  // 0 when there is no folder
  // The longest tail from a separator after the drive that fits beside drive and mark.
  for (std::size_t at = path.find('\\', drive.size());
       at != std::string_view::npos && at < name_start; at = path.find('\\', at + 1)) {
    const std::string_view tail = path.substr(at);
    if (ShiftJisLength(drive) + mark + ShiftJisLength(tail) <= cells) {
      return std::string(drive) + std::string(kCutMark) + std::string(tail);
    }
  }
  if (cells < mark) return std::string(path.substr(TailStart(path, cells)));
  return std::string(kCutMark) + std::string(path.substr(TailStart(path, cells - mark)));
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
