/*
 * Cuts the dropped text into lines and turns each line that is neither empty nor a comment into
 * one entry, in the order given. LocalPath checks the scheme, then the authority, and hands what
 * is left to PercentDecoded. A failure in either comes back as nullopt, and DroppedPaths then
 * keeps the line unchanged, so a bad URI costs no entry.
 */
#include "hosts/common/dropped_paths.h"

#include <cctype>
#include <optional>

namespace bittiler {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Gives -1 for a character that is no hex digit. The cast to unsigned char matters because tolower
// is undefined for negative values.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Nothing for a broken escape or an encoded NUL, which no path holds.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // An escape cut off by the end of the text counts as broken: "%4" leaves low at -1.
    const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, the letter A.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The path a file URI of this computer names, or nothing.
std::optional<std::string> LocalPath(std::string_view uri, std::string_view host_name) {
  constexpr std::string_view kScheme = "file:";
  if (uri.size() < kScheme.size() || !SameIgnoringCase(uri.substr(0, kScheme.size()), kScheme))
    return std::nullopt;
  std::string_view rest = uri.substr(kScheme.size());
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view authority = rest.substr(0, slash);
    if (!authority.empty() && !SameIgnoringCase(authority, "localhost") &&
        !SameIgnoringCase(authority, host_name))
      return std::nullopt;
    // Keeps the slash itself, so "//localhost/p" leaves the absolute path "/p".
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with('/')) return std::nullopt;
  return PercentDecoded(rest);
}

}  // namespace

std::vector<std::string> DroppedPaths(std::string_view text, std::string_view host_name) {
  std::vector<std::string> paths;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.starts_with('#')) continue;
    const auto local = LocalPath(line, host_name);
    paths.emplace_back(local ? *local : std::string(line));
  }
  return paths;
}

}  // namespace bittiler
