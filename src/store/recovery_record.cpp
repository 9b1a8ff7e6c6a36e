/*
 * Turns a Record into the bytes of a recovery copy and back. EncodeRecord writes a text header,
 * one field a line, and appends the picture bytes; DecodeRecord reads the same lines in the same
 * order and then checks the picture against them. A change to the fields or their order has to be
 * made in both. Names pass through Escape and Unescape, so a line break in one cannot end its
 * header line.
 */
#include "store/recovery_record.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "formats/picture_file.h"
#include "platform/image_block.h"
#include "platform/whole_number.h"

namespace bittiler::recovery {
namespace {

// Compared as a whole line, so a copy with another number at the end is refused.
constexpr std::string_view kFirstLine = "bittiler recovery 1";

std::string Escape(std::string_view value) {
  std::string out;
  for (const char c : value) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20 without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    // The percent sign is escaped too, or Unescape would take it for the start of a code: "50%"
    // becomes "50%25".
    if (byte < 0x20 || byte == 0x7F || c == '%') {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    unsigned byte = 0;
    // Both digits must be there: a value ending in "%4" is refused.
    if (i + 2 >= value.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(value.data() + i + 1, value.data() + i + 3, byte, 16);
    // For "%4G" the parse stops after the 4 without an error, so the end position is checked as
    // well.
    if (error != std::errc{} || end != value.data() + i + 3) return std::nullopt;
    out += static_cast<char>(byte);
    i += 2;
  }
  return out;
}

// "000 00F ... AAA": 16 entries of three hex digits, green, red, blue.
std::string PaletteText(const Palette& palette) {
  std::string text;
  for (const std::uint16_t entry : palette) {
    char digits[5];
    // The mask keeps an entry to three digits, which fit the buffer with their terminator.
    std::snprintf(digits, sizeof digits, "%03X", entry & 0xFFF);
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

std::optional<Palette> PaletteFromText(std::string_view text) {
  Palette palette{};
  // Sixteen entries of three digits and fifteen spaces make 63 characters; this check also keeps
  // the reads below within the text.
  if (text.size() != palette.size() * 4 - 1) return std::nullopt;
  for (std::size_t entry = 0; entry < palette.size(); ++entry) {
    const char* digits = text.data() + entry * 4;
    if (entry > 0 && digits[-1] != ' ') return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits, digits + 3, value, 16);
    if (error != std::errc{} || end != digits + 3) return std::nullopt;
    palette[entry] = static_cast<std::uint16_t>(value);
  }
  return palette;
}

}  // namespace

std::vector<std::uint8_t> EncodeRecord(const Record& record) {
  std::string header(kFirstLine);
  header += "\nsize " + std::to_string(record.size);
  header += "\npen " + std::to_string(record.pen_colour);
  header += "\nname " + Escape(record.saved_name);
  header += "\nloaded " + Escape(record.loaded_path);
  // Copies of pictures in the default palette read as they always did.
  if (record.palette != kDefaultPalette) header += "\npalette " + PaletteText(record.palette);
  header += "\npicture " + std::to_string(record.picture.size()) + "\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), record.picture.begin(), record.picture.end());
  return bytes;
}

bool DecodeRecord(std::span<const std::uint8_t> bytes, Record& record, std::string& fault) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t at = 0;
  // Moves `at` past the line break, so after the last header line it points at the first picture
  // byte. Without a line break it returns nothing and `at` stays.
  auto next_line = [&]() -> std::optional<std::string_view> {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
  };
  // Uses up a line even when the key does not match. The key must be followed by a space or the
  // end of the line, so "names x" does not pass for "name".
  auto field = [&](std::string_view key) -> std::optional<std::string_view> {
    const auto line = next_line();
    if (!line || !line->starts_with(key)) return std::nullopt;
    if (line->size() == key.size()) return std::string_view{};
    if ((*line)[key.size()] != ' ') return std::nullopt;
    return line->substr(key.size() + 1);
  };
  // Filled apart from `record`, which stays untouched whenever false is returned.
  Record read;
  if (next_line() != kFirstLine) {
    fault = "not a recovery copy of this version";
    return false;
  }
  const auto size = field("size");
  const auto pen = field("pen");
  const auto name = field("name");
  const auto loaded = field("loaded");
  std::optional<std::string_view> palette_text;
  // Looks ahead without moving, because reading an absent palette line as a field would use up the
  // picture line.
  if (text.substr(at).starts_with("palette ")) palette_text = field("palette");
  const auto picture = field("picture");
  if (!size || !pen || !name || !loaded || !picture) {
    fault = "the header is incomplete";
    return false;
  }
  const auto size_value = WholeNumber(*size);
  const auto pen_value = WholeNumber(*pen);
  const auto picture_bytes = WholeNumber(*picture);
  const auto saved_name = Unescape(*name);
  const auto loaded_path = Unescape(*loaded);
  if (!size_value || (*size_value != 16 && *size_value != 32 && *size_value != 64) || !pen_value ||
      *pen_value < 0 || *pen_value > 15 || !saved_name || !loaded_path || !picture_bytes ||
      *picture_bytes < 0) {
    fault = "the header holds a value out of range";
    return false;
  }
  // Measured after unescaping, so "%0A" counts as one byte.
  if (saved_name->size() > kLongestSavedName || loaded_path->size() > kLongestLoadedPath) {
    fault = "a name longer than any the editor keeps";
    return false;
  }
  // `at` never passes the end of the text, so the subtraction cannot wrap.
  if (text.size() - at != static_cast<std::size_t>(*picture_bytes)) {
    fault = "the picture is cut short or followed by more";
    return false;
  }
  read.size = *size_value;
  read.pen_colour = *pen_value;
  read.saved_name = *saved_name;
  read.loaded_path = *loaded_path;
  if (palette_text) {
    const std::optional<Palette> palette = PaletteFromText(*palette_text);
    if (!palette) {
      fault = "the palette is not 16 entries of three hex digits";
      return false;
    }
    read.palette = *palette;
  }
  read.picture.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  PictureHeader header;
  const PictureFault picture_fault =
      CheckPictureBytes(read.picture, kPictureBufferWords * 2, &header);
  // The picture's own header must account for the bytes too, not only the count in the text
  // header.
  if (picture_fault == PictureFault::None &&
      read.picture.size() != kPictureHeaderBytes + header.length) {
    fault = "the picture file is followed by more bytes";
    return false;
  }
  if (picture_fault != PictureFault::None) {
    fault = std::string("the picture is damaged: ") + DescribePictureFault(picture_fault);
    return false;
  }
  const std::span<const std::uint8_t> block(read.picture.data() + kPictureHeaderBytes,
                                            read.picture.size() - kPictureHeaderBytes);
  // Width and height are stored low byte first: 0x20, 0x00 is 32.
  const int width = block[0] | block[1] << 8;
  const int height = block[2] | block[3] << 8;
  if (width != read.size || height != read.size) {
    fault = "the picture is not of the size the header gives";
    return false;
  }
  record = std::move(read);
  return true;
}

}  // namespace bittiler::recovery
