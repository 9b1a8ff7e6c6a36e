#include <array>
#include <utility>

#include "platform/shift_jis_charset.h"

namespace bittiler::shift_jis_charset {
namespace {

// The forms CP932 gives to the codes that JIS X 0208 maps otherwise, swapped for the JIS
// characters on the way in, and back.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kCp932Forms = {{
    {"\uFF5E", "\u301C"},  // ～ wave dash
    {"\uFF0D", "\u2212"},  // － minus
    {"\u2225", "\u2016"},  // ∥ double bar
    {"\uFFE0", "\u00A2"},  // ￠
    {"\uFFE1", "\u00A3"},  // ￡
    {"\uFFE2", "\u00AC"},  // ￢
}};

std::string Swapped(std::string out, bool to_jis) {
  for (const auto& [cp932, jis] : kCp932Forms) {
    const std::string_view from = to_jis ? cp932 : jis;
    const std::string_view to = to_jis ? jis : cp932;
    for (std::size_t at = out.find(from); at != std::string::npos;
         at = out.find(from, at + to.size())) {
      out.replace(at, from.size(), to);
    }
  }
  return out;
}

}  // namespace

const char* IconvName() {
  return "SHIFT_JIS";
}

std::string ToCharset(std::string_view utf8) {
  return Swapped(std::string(utf8), true);
}

std::string FromCharset(std::string utf8) {
  return Swapped(std::move(utf8), false);
}

}  // namespace bittiler::shift_jis_charset
