#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/shift_jis_charset.h"

namespace bittiler {
namespace {

bool IsShiftJisTrailByte(std::uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// How many bytes to drop, with one "?" for them, when iconv refuses the text at `at`.
using SkipRule = std::size_t (*)(const std::uint8_t* at, std::size_t left);

// A whole character when it is well formed but has no Shift-JIS code, else the lead byte and
// whatever continuation bytes follow it.
std::size_t SkipUtf8(const std::uint8_t* at, std::size_t left) {
  const std::uint8_t lead = at[0];
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  std::size_t skip = 1;
  while (skip < length && skip < left && (at[skip] & 0xC0) == 0x80) ++skip;
  return skip;
}

// A lead byte with a good trail is one unmapped character; anything else goes a byte at a time,
// so that an ASCII byte after a stray lead byte still shows.
std::size_t SkipShiftJis(const std::uint8_t* at, std::size_t left) {
  if (left >= 2 && IsShiftJisLeadByte(at[0]) && IsShiftJisTrailByte(at[1])) return 2;
  return 1;
}

class Converter {
 public:
  Converter(const char* to, const char* from, SkipRule skip) : skip_(skip) {
    descriptor_ = iconv_open(to, from);
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Convert(std::string_view text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // iconv's prototype wants a mutable input pointer; it never writes through it.
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char buffer[512];
    while (in_left > 0) {
      char* next = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t result = iconv(descriptor_, &in, &in_left, &next, &room);
      out.append(buffer, static_cast<std::size_t>(next - buffer));
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // EILSEQ (bad or unmappable) and EINVAL (cut off at the end) alike.
      const std::size_t skip = skip_(reinterpret_cast<const std::uint8_t*>(in), in_left);
      in += skip;
      in_left -= skip;
      out += '?';
      iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t descriptor_;
  SkipRule skip_;
  std::mutex mutex_;
};

// Opened on first use and never closed, so that texts still convert while statics are being
// destroyed at exit.
Converter& ToShiftJis() {
  static Converter* const converter =
      new Converter(shift_jis_charset::IconvName(), "UTF-8", SkipUtf8);
  return *converter;
}

Converter& FromShiftJis() {
  static Converter* const converter =
      new Converter("UTF-8", shift_jis_charset::IconvName(), SkipShiftJis);
  return *converter;
}

}  // namespace

std::string Utf8ToShiftJis(std::string_view utf8) {
  return ToShiftJis().Convert(shift_jis_charset::ToCharset(utf8));
}

std::string ShiftJisToUtf8(std::string_view sjis) {
  return shift_jis_charset::FromCharset(FromShiftJis().Convert(sjis));
}

int ShiftJisLength(std::string_view utf8) {
  return static_cast<int>(Utf8ToShiftJis(utf8).size());
}

bool IsShiftJisLeadByte(std::uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Shift-JIS folds two JIS rows into one lead byte: the odd row takes trails 0x40-0x9E (skipping
// 0x7F), the even row 0x9F-0xFC. Codes outside JIS X 0208 give 0.
std::uint16_t ShiftJisToJis(std::uint16_t sjis) {
  int lead = sjis >> 8;
  int trail = sjis & 0xFF;
  if (!IsShiftJisLeadByte(static_cast<std::uint8_t>(lead)) ||
      !IsShiftJisTrailByte(static_cast<std::uint8_t>(trail)) || lead > 0xEF) {
    return 0;
  }
  if (lead >= 0xE0) lead -= 0x40;
  int row = (lead - 0x81) * 2 + 0x21;
  int cell = 0;
  if (trail >= 0x9F) {
    ++row;
    cell = trail - 0x9F + 0x21;
  } else {
    if (trail > 0x7F) --trail;
    cell = trail - 0x40 + 0x21;
  }
  return static_cast<std::uint16_t>(row << 8 | cell);
}

std::uint16_t JisToShiftJis(std::uint16_t jis) {
  const int row = jis >> 8;
  const int cell = jis & 0xFF;
  if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return 0;
  int lead = (row - 0x21) / 2 + 0x81;
  if (lead > 0x9F) lead += 0x40;
  int trail = 0;
  if (row % 2 == 1) {
    trail = cell - 0x21 + 0x40;
    if (trail >= 0x7F) ++trail;
  } else {
    trail = cell - 0x21 + 0x9F;
  }
  return static_cast<std::uint16_t>(lead << 8 | trail);
}

std::string CutToCells(std::string_view utf8, int cells) {
  std::string cut;
  int used = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t next = at + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    const std::string_view character = utf8.substr(at, next - at);
    used += ShiftJisLength(character);
    if (used > cells) break;
    cut += character;
    at = next;
  }
  return cut;
}

}  // namespace bittiler
