#include "platform/path_fit.h"

#include "platform/encoding.h"

namespace bittiler {
namespace {

constexpr std::string_view kCutMark = "…";

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest end of `text` that fits in `cells`, starting on a character.
std::string_view TailThatFits(std::string_view text, int cells) {
  std::size_t start = text.size();
  while (start > 0) {
    std::size_t previous = start - 1;
    while (previous > 0 && IsContinuationByte(text[previous])) --previous;
    if (ShiftJisLength(text.substr(previous)) > cells) break;
    start = previous;
  }
  return text.substr(start);
}

}  // namespace

std::string FitPathFromLeft(std::string_view path, int cells) {
  if (ShiftJisLength(path) <= cells) return std::string(path);
  const int mark_cells = ShiftJisLength(kCutMark);
  const std::size_t last_separator = path.rfind('\\');
  const std::string_view name =
      last_separator == std::string_view::npos ? path : path.substr(last_separator);
  // "A:\" stays in front while the file name still fits beside it.
  std::string_view drive;
  if (path.size() > 3 && path[1] == ':' && path[2] == '\\' &&
      3 + mark_cells + ShiftJisLength(name) <= cells) {
    drive = path.substr(0, 3);
  }
  const int room = cells - static_cast<int>(drive.size()) - mark_cells;
  if (room <= 0) return std::string(TailThatFits(path, cells));
  std::string_view tail = TailThatFits(path.substr(drive.size()), room);
  // Start the kept part at a folder boundary, unless that would leave only part of the name.
  const std::size_t separator = tail.find('\\');
  if (separator != std::string_view::npos && separator + 1 < tail.size()) {
    tail.remove_prefix(separator);
  }
  return std::string(drive) + std::string(kCutMark) + std::string(tail);
}

}  // namespace bittiler
