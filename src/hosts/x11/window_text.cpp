#include "hosts/x11/window_text.h"

#include <optional>

namespace bittiler {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Nothing for a malformed escape or an escaped NUL, which no path can hold.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const auto high = HexDigit(text[i + 1]);
    const auto low = HexDigit(text[i + 2]);
    if (!high || !low || (*high == 0 && *low == 0)) return std::nullopt;
    decoded += static_cast<char>(*high * 16 + *low);
    i += 2;
  }
  return decoded;
}

std::optional<std::string> LocalPath(std::string_view uri, std::string_view host_name) {
  constexpr std::string_view kScheme = "file:";
  if (uri.size() < kScheme.size() || uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view rest = uri.substr(kScheme.size());
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost" && host != host_name) return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with("/")) return std::nullopt;
  return PercentDecoded(rest);
}

}  // namespace

LegacyTitle LegacyTitleOf(std::string_view utf8) {
  LegacyTitle title;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      title.bytes += static_cast<char>(byte);
    } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      // U+0080 to U+00FF: two bytes, 110000xx 10xxxxxx.
      title.bytes += static_cast<char>(((byte & 0x03) << 6) |
                                       (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      ++i;
    } else {
      return {false, std::string(utf8)};
    }
  }
  return title;
}

std::vector<std::string> LocalPathsOfUriList(std::string_view list, std::string_view host_name) {
  std::vector<std::string> paths;
  while (!list.empty()) {
    const std::size_t end = list.find_first_of("\r\n");
    const std::string_view line = list.substr(0, end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (auto path = LocalPath(line, host_name)) paths.push_back(std::move(*path));
  }
  return paths;
}

}  // namespace bittiler
