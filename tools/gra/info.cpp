/*
 * Gathers the facts about one picture file into a PictureInfo, then prints them as a text line or
 * a JSON object. InspectPicture leaves the palette fields unset, so the caller fills them before
 * InfoLine or InfoJson if they are to appear. File names may hold any bytes, so they go through
 * TerminalText or JsonString, which both split the text with Utf8Length.
 */
#include "gra/info.h"

#include <array>
#include <cstdio>

#include "platform/image_block.h"

namespace bittiler::gra {
namespace {

constexpr std::size_t kBufferBytes = kPictureBufferWords * 2;

// `digits` is a minimum: 5 with 2 digits gives "0x05", while a wider value is printed in full.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// Each entry as three hex digits, green, red, blue.
std::string PaletteList(const Palette& palette, const char* separator, const char* quote) {
  std::string list;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (i > 0) list += separator;
    // substr(2) drops the "0x" that Hex puts in front, so an entry of 0x0F5 is listed as 0F5.
    list += quote + Hex(palette[i], 3).substr(2) + quote;
  }
  return list;
}

template <typename T, typename Show>
std::string Or(const std::optional<T>& value, Show show, const char* missing) {
  return value ? show(*value) : std::string(missing);
}

// Length of the UTF-8 sequence starting at text[i], or 0 if it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length;
  unsigned minimum;
  if (lead < 0x80) return 1;
  // C0 and C1 could only begin overlong forms, and F5 and above only values past U+10FFFF. These,
  // like a stray continuation byte (80 to BF), end in the final else.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused here, before the loop reads its
  // continuation bytes.
  if (text.size() - i < length) return 0;
  // The mask keeps the lead byte's payload bits, and each continuation byte adds six more. For E3
  // 81 82 the mask is 0x0F, and the code grows from 3 to 0xC1 to 0x3042.
  unsigned code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

// `size` is passed separately because `bytes` may be only the start of the file.
PictureInfo InspectPicture(std::string name, std::span<const std::uint8_t> bytes,
                           std::uintmax_t size) {
  PictureInfo info;
  info.name = std::move(name);
  info.size = size;
  PictureHeader header;
  info.fault = CheckPictureBytes(bytes, kBufferBytes, &header);
  // With any other fault the header is still kept, so an invalid file shows its fields next to the
  // reason.
  if (info.fault != PictureFault::ShorterThanHeader) info.header = header;
  // The sides are the four bytes after the header. They are read whatever the fault, as long as
  // those bytes are there.
  if (bytes.size() >= kPictureHeaderBytes + 4) {
    std::array<std::uint16_t, 2> sides{};
    for (std::size_t i = 0; i < 4; ++i) SetBlockByte(sides, i, bytes[kPictureHeaderBytes + i]);
    info.width = BlockWidth(sides);
    info.height = BlockHeight(sides);
  }
  return info;
}

std::string InfoLine(const PictureInfo& info) {
  const auto number = [](auto v) { return std::to_string(v); };
  const auto& h = info.header;
  // Escaping the name keeps the report on one line even when the name contains a newline. Missing
  // values print as "-", so these keys stay in place for every file.
  std::string line = TerminalText(info.name) + ": width=" + Or(info.width, number, "-") +
                     " height=" + Or(info.height, number, "-");
  line += " marker=" + (h ? Hex(h->marker, 2) : "-");
  line += " segment=" + (h ? Hex(h->segment, 4) : "-");
  line += " offset=" + (h ? Hex(h->offset, 4) : "-");
  line += " length=" + (h ? std::to_string(h->length) : "-");
  line += " size=" + std::to_string(info.size);
  if (info.palette) line += " palette=" + PaletteList(*info.palette, ",", "");
  if (!info.palette_fault.empty()) line += " palette=damaged";
  if (info.fault == PictureFault::None) return line + " valid";
  return line + " invalid: " + DescribePictureFault(info.fault);
}

std::string InfoJson(const PictureInfo& info) {
  const auto number = [](auto v) { return std::to_string(v); };
  const auto& h = info.header;
  std::string json = "{\"file\": " + JsonString(info.name);
  json += ", \"width\": " + Or(info.width, number, "null");
  json += ", \"height\": " + Or(info.height, number, "null");
  // Numbers are decimal here, unlike the text line: a marker of 0x10 prints as 16. Missing values
  // become null, so the key remains.
  json += ", \"marker\": " + (h ? number(h->marker) : "null");
  json += ", \"segment\": " + (h ? number(h->segment) : "null");
  json += ", \"offset\": " + (h ? number(h->offset) : "null");
  json += ", \"length\": " + (h ? number(h->length) : "null");
  json += ", \"size\": " + number(info.size);
  // Only a picture with a palette file says so: every other object reads as it always did.
  if (info.palette) json += ", \"palette\": [" + PaletteList(*info.palette, ", ", "\"") + "]";
  if (!info.palette_fault.empty()) json += ", \"palette_fault\": " + JsonString(info.palette_fault);
  const bool valid = info.fault == PictureFault::None;
  json += std::string(", \"valid\": ") + (valid ? "true" : "false");
  json += ", \"fault\": " +
          (valid ? std::string("null") : JsonString(DescribePictureFault(info.fault)));
  return json + "}";
}

std::string TerminalText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8Length(text, i);
    // U+0080-U+009F: the C1 controls, which a terminal may obey as escape sequences.
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length > 1 && !c1) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    // A byte that is not UTF-8 (length 0) is escaped alone, and the scan resumes at the very next
    // byte, so valid text after it survives.
    const std::size_t bytes = c1 ? 2 : 1;
    for (std::size_t k = 0; k < bytes; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      // Doubling the backslash keeps a name that really contains \n as two characters distinct
      // from one with an escaped newline.
      if (byte == '\\') {
        out += "\\\\";
      } else if (byte == '\n') {
        out += "\\n";
      } else if (byte == '\t') {
        out += "\\t";
      } else if (byte < 0x20 || byte >= 0x7F) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        out += escape;
      } else {
        out += static_cast<char>(byte);
      }
    }
    i += bytes;
  }
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(i, length));
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
    i += length;
  }
  return out + "\"";
}

}  // namespace bittiler::gra
