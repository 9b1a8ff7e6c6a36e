/*
 * Reads and writes 16-colour MAG pictures. A line is held as 16-bit units of four pixels, and each
 * unit has a 4-bit flag saying whether it is new data or a copy of an earlier unit. Flag A marks,
 * per pair of units, whether the flags differ from the line above, and flag B holds those
 * differences. DecodeMag relies on ReadMagHeader to check the offsets before it reads; EncodeMag
 * builds the three streams first, because the header needs their sizes.
 */
#include "formats/mag_codec.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/display.h"

namespace bittiler {
namespace {

constexpr std::string_view kSignature = "MAKI02";
constexpr std::size_t kIdentificationBytes = 32;  // signature, machine and user fields
constexpr std::size_t kUserFieldBytes = 20;
constexpr std::size_t kLongestUser = 18;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kPaletteBytes = 16 * 3;
constexpr std::uint8_t kEndOfText = 0x1A;
constexpr int kPixelsPerUnit = 4;  // a unit is a 16-bit word of four 4-bit pixels
constexpr int kPixelsPerFlagByte = 8;

// How far back a copy reaches: flag 5, {1, 1}, takes the unit one to the left and one line up.
struct Copy {
  int dx;  // in units
  int dy;  // in lines
};

// What flags 1-15 copy; flag 0 takes a new unit from the pixel data.
constexpr std::array<Copy, 16> kCopies = {{{0, 0},
                                           {1, 0},
                                           {2, 0},
                                           {4, 0},
                                           {0, 1},
                                           {1, 1},
                                           {0, 2},
                                           {1, 2},
                                           {2, 2},
                                           {0, 4},
                                           {1, 4},
                                           {2, 4},
                                           {0, 8},
                                           {1, 8},
                                           {2, 8},
                                           {0, 16}}};

// The order the known writers try the flags in: the nearest copies first.
constexpr std::array<int, 15> kEncoderFlagOrder = {1, 4,  5,  6,  7,  9, 10, 2,
                                                   8, 11, 12, 13, 14, 3, 15};

std::uint16_t Word(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8));
}

// Low byte first, with no range check, like Word. The bytes are widened before the shift because a
// top byte of 0x80 or more would not fit a signed int.
std::uint32_t Long(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint32_t>(file[at]) | (static_cast<std::uint32_t>(file[at + 1]) << 8) |
         (static_cast<std::uint32_t>(file[at + 2]) << 16) |
         (static_cast<std::uint32_t>(file[at + 3]) << 24);
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutLong(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutWord(out, value & 0xFFFF);
  PutWord(out, value >> 16);
}

std::string TrimmedText(std::span<const std::uint8_t> bytes) {
  std::string text(bytes.begin(), bytes.end());
  // For text of spaces only, find_last_not_of gives npos, and npos + 1 is 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// True when `size` bytes at `offset` from the header lie inside the file.
bool InsideFile(const MagHeader& header, std::size_t file_size, std::uint64_t offset,
                std::uint64_t size) {
  // The sum is done in 64 bits, so 32-bit offsets and sizes from the file cannot wrap it round; a
  // block may end exactly at the end of the file.
  return header.header_at + offset + size <= file_size;
}

std::uint8_t NibbleOf(std::uint16_t unit, int pixel) {
  return static_cast<std::uint8_t>((unit >> (12 - 4 * pixel)) & 15);
}

}  // namespace

bool LooksLikeMag(std::span<const std::uint8_t> file) {
  return file.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), file.begin());
}

// On false, `error` holds the reason and `header` may be partly filled. On true, flag A, flag B
// and the pixel data lie inside the file, which DecodeMag counts on.
bool ReadMagHeader(std::span<const std::uint8_t> file, MagHeader& header, std::string& error) {
  header = {};
  if (!LooksLikeMag(file)) {
    error = "not a MAG file (it does not begin with MAKI02)";
    return false;
  }
  const auto end_of_text = std::find(file.begin() + kSignature.size(), file.end(), kEndOfText);
  if (end_of_text == file.end()) {
    error = "the 0x1A that ends the comment is never found";
    return false;
  }
  const auto text_end = static_cast<std::size_t>(end_of_text - file.begin());
  // One reader starts the header at the first 0x00 after the 0x1A; files it reads hold the
  // same header there.
  const auto header_start = std::find(end_of_text + 1, file.end(), 0x00);
  header.header_at = static_cast<std::size_t>(header_start - file.begin());
  // One test covers the fixed fields read below and the palette DecodeMag reads later. When no
  // 0x00 was found, header_at is the file size and the test fails too.
  if (header.header_at + kHeaderBytes + kPaletteBytes > file.size()) {
    error = "the header or the palette runs past the end of the file";
    return false;
  }
  const auto field = [&](std::size_t from, std::size_t to) {
    // An early 0x1A cuts the fixed fields short: with it at byte 10, machine gets two bytes, and
    // user and comment are empty.
    from = std::min(from, text_end);
    to = std::min(to, text_end);
    return TrimmedText(file.subspan(from, to - from));
  };
  header.text.machine = field(8, 12);
  header.text.user = field(12, kIdentificationBytes);
  header.text.comment = field(kIdentificationBytes, text_end);

  const std::size_t at = header.header_at;
  header.machine_code = file[at + 1];
  header.machine_flags = file[at + 2];
  header.screen_mode = file[at + 3];
  header.x0 = Word(file, at + 4);
  header.y0 = Word(file, at + 6);
  header.x1 = Word(file, at + 8);
  header.y1 = Word(file, at + 10);
  header.flag_a_offset = Long(file, at + 12);
  header.flag_b_offset = Long(file, at + 16);
  header.flag_b_size = Long(file, at + 20);
  header.pixel_offset = Long(file, at + 24);
  header.pixel_size = Long(file, at + 28);

  if (header.screen_mode & kMagMode256Colours) {
    error = "a 256-colour picture; only 16-colour MAG pictures are read";
    return false;
  }
  if (header.x1 < header.x0 || header.y1 < header.y0) {
    error = "the picture's corners are the wrong way round";
    return false;
  }
  if (header.Width() > kMagLargestWidth || header.Height() > kMagLargestHeight) {
    error = "is " + std::to_string(header.Width()) + "x" + std::to_string(header.Height()) +
            " pixels; MAG pictures of at most 640x400 are read";
    return false;
  }
  // Whole groups of eight pixels are stored, so both edges are rounded outwards: x0 = 3 and x1 =
  // 12 give 15 - 0 + 1 = 16.
  const int stored_width = (header.x1 | 7) - (header.x0 & ~7) + 1;
  const std::uint64_t flag_bits =
      static_cast<std::uint64_t>(stored_width / kPixelsPerFlagByte) * header.Height();
  // Flag A has no size field, so its length follows from the picture: one bit per eight stored
  // pixels, rounded up to bytes.
  if (!InsideFile(header, file.size(), header.flag_a_offset, (flag_bits + 7) / 8)) {
    error = "flag A runs past the end of the file";
    return false;
  }
  if (!InsideFile(header, file.size(), header.flag_b_offset, header.flag_b_size)) {
    error = "flag B's size runs past the end of the file";
    return false;
  }
  if (!InsideFile(header, file.size(), header.pixel_offset, header.pixel_size)) {
    error = "the pixel data's size runs past the end of the file";
    return false;
  }
  return true;
}

// Undoes flags and copies line by line into `units`, then cuts the stored margins away. `picture`
// is written only after the whole stream has decoded, so a failure leaves it as it was.
bool DecodeMag(std::span<const std::uint8_t> file, IndexedPicture& picture, std::string& error) {
  MagHeader header;
  if (!ReadMagHeader(file, header, error)) return false;
  const std::size_t at = header.header_at;

  std::array<std::uint16_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::size_t entry = at + kHeaderBytes + 3 * i;
    // Three bytes in the order green, red, blue, of which the top four bits count: F0 80 00
    // becomes 0xF80.
    const int green = file[entry] >> 4, red = file[entry + 1] >> 4, blue = file[entry + 2] >> 4;
    palette[i] = static_cast<std::uint16_t>(green << 8 | red << 4 | blue);
  }

  const int left = header.x0 & ~7;
  const int stored_width = (header.x1 | 7) - left + 1;
  const int height = header.Height();
  const int columns = stored_width / kPixelsPerFlagByte;
  const int units_per_line = stored_width / kPixelsPerUnit;
  // This span runs on to the end of the file, but ReadMagHeader has checked the part used here, so
  // the loop needs no test for flag A.
  const auto flag_a = file.subspan(at + header.flag_a_offset);
  const auto flag_b = file.subspan(at + header.flag_b_offset, header.flag_b_size);
  const auto pixel_data = file.subspan(at + header.pixel_offset, header.pixel_size);
  std::size_t flag_a_bit = 0, flag_b_at = 0, pixel_at = 0;

  // Kept from line to line, since flag B gives only the changes; the first line is measured
  // against zeros.
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(columns), 0);
  std::vector<std::uint16_t> units(static_cast<std::size_t>(units_per_line) * height);
  for (int y = 0; y < height; ++y) {
    for (int column = 0; column < columns; ++column, ++flag_a_bit) {
      // A clear bit means the same two flags as on the line above, and takes nothing from flag B.
      if (!(flag_a[flag_a_bit / 8] & (0x80 >> (flag_a_bit % 8)))) continue;
      if (flag_b_at >= flag_b.size()) {
        error = "flag B runs out at line " + std::to_string(y);
        return false;
      }
      flags[column] ^= flag_b[flag_b_at++];
    }
    for (int unit = 0; unit < units_per_line; ++unit) {
      const int flag = unit % 2 ? flags[unit / 2] & 15 : flags[unit / 2] >> 4;
      std::uint16_t& target = units[static_cast<std::size_t>(y) * units_per_line + unit];
      if (flag == 0) {
        if (pixel_at + 2 > pixel_data.size()) {
          error = "the pixel data runs out at line " + std::to_string(y);
          return false;
        }
        // High byte first, unlike the header's words, so the first byte holds the two left pixels.
        target = static_cast<std::uint16_t>(pixel_data[pixel_at] << 8 | pixel_data[pixel_at + 1]);
        pixel_at += 2;
        continue;
      }
      const Copy copy = kCopies[flag];
      // Without this test the index below could fall before the line or the picture. The source is
      // always earlier in reading order, so it is already decoded.
      if (unit < copy.dx || y < copy.dy) {
        error = "line " + std::to_string(y) + " copies from outside the picture";
        return false;
      }
      target = units[static_cast<std::size_t>(y - copy.dy) * units_per_line + unit - copy.dx];
    }
  }

  picture.width = header.Width();
  picture.height = height;
  picture.palette = palette;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * height, 0);
  // Columns stored left of the picture: with x0 = 3, pixel 0 is read from unit 0, place 3, and
  // pixel 1 from unit 1, place 0.
  const int skipped = header.x0 - left;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int stored_x = x + skipped;
      const std::uint16_t unit =
          units[static_cast<std::size_t>(y) * units_per_line + stored_x / kPixelsPerUnit];
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          NibbleOf(unit, stored_x % kPixelsPerUnit);
    }
  }
  return true;
}

std::vector<std::uint8_t> EncodeMag(const IndexedPicture& picture, const MagText& text) {
  if (picture.width < 1 || picture.height < 1 || picture.width > 0xFFFF ||
      picture.height > 0xFFFF) {
    throw std::invalid_argument("EncodeMag: side out of range");
  }
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    throw std::invalid_argument("EncodeMag: pixel count is not width * height");
  }
  // A larger value would spill into the neighbouring pixel's bits when the units are packed.
  if (std::any_of(picture.pixels.begin(), picture.pixels.end(), [](auto c) { return c > 15; })) {
    throw std::invalid_argument("EncodeMag: colour above 15");
  }
  if (text.user.size() > kLongestUser) throw std::invalid_argument("EncodeMag: user too long");
  for (const std::string* field : {&text.user, &text.comment}) {
    // The length 2 is given because the string begins with 0x00, which would otherwise end it at
    // once. A 0x1A in the text would end the comment too early.
    if (field->find_first_of(std::string("\0\x1A", 2)) != std::string::npos) {
      throw std::invalid_argument("EncodeMag: text holds 0x00 or 0x1A");
    }
  }

  const int width = (picture.width + 7) / 8 * 8;
  const int height = picture.height;
  const int columns = width / kPixelsPerFlagByte;
  const int units_per_line = width / kPixelsPerUnit;
  std::vector<std::uint16_t> units(static_cast<std::size_t>(units_per_line) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t colour = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      // Pixel 5 of colour 9 goes to unit 1, shifted by 8: 0x0900.
      units[static_cast<std::size_t>(y) * units_per_line + x / kPixelsPerUnit] |=
          static_cast<std::uint16_t>(colour << (12 - 4 * (x % kPixelsPerUnit)));
    }
  }

  std::vector<std::uint8_t> flag_a((static_cast<std::size_t>(columns) * height + 7) / 8, 0);
  std::vector<std::uint8_t> flag_b;
  std::vector<std::uint8_t> pixel_data;
  // Starts at zero as `flags` does in DecodeMag; the two must go through the same values.
  std::vector<std::uint8_t> above(static_cast<std::size_t>(columns), 0);
  std::size_t flag_a_bit = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint16_t* line = units.data() + static_cast<std::size_t>(y) * units_per_line;
    for (int column = 0; column < columns; ++column, ++flag_a_bit) {
      int pair_flags = 0;
      for (int unit = 2 * column; unit < 2 * column + 2; ++unit) {
        int chosen = 0;
        for (const int flag : kEncoderFlagOrder) {
          const Copy copy = kCopies[flag];
          // The range tests come first, so the comparison never reads before the line or above the
          // picture.
          if (unit >= copy.dx && y >= copy.dy &&
              line[unit] == line[unit - copy.dx - copy.dy * units_per_line]) {
            chosen = flag;
            break;
          }
        }
        if (chosen == 0) {
          pixel_data.push_back(static_cast<std::uint8_t>(line[unit] >> 8));
          pixel_data.push_back(static_cast<std::uint8_t>(line[unit] & 0xFF));
        }
        pair_flags = pair_flags << 4 | chosen;
      }
      const auto flag_byte = static_cast<std::uint8_t>(pair_flags);
      if (flag_byte != above[column]) {
        flag_a[flag_a_bit / 8] |= static_cast<std::uint8_t>(0x80 >> (flag_a_bit % 8));
        // With 0x40 above and 0x41 here, flag B gets 0x01, and DecodeMag's XOR turns 0x40 back
        // into 0x41.
        flag_b.push_back(flag_byte ^ above[column]);
        above[column] = flag_byte;
      }
    }
  }
  // An even length keeps the next block at an even offset. A zero added to flag B is counted in
  // its size but never read by DecodeMag.
  if (flag_a.size() % 2) flag_a.push_back(0);
  if (flag_b.size() % 2) flag_b.push_back(0);

  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  out.insert(out.end(), {' ', ' ', 'P', 'C', '9', '8'});
  out.insert(out.end(), text.user.begin(), text.user.end());
  out.insert(out.end(), kUserFieldBytes - text.user.size(), ' ');
  out.insert(out.end(), text.comment.begin(), text.comment.end());
  // Without a comment, 32 + 1 is odd, so a space is added and the header starts at 34;
  // ReadMagHeader trims the space off.
  if ((out.size() + 1) % 2) out.push_back(' ');  // the header starts at an even offset
  out.push_back(kEndOfText);

  const std::uint32_t flag_a_offset = kHeaderBytes + kPaletteBytes;
  const auto flag_b_offset = static_cast<std::uint32_t>(flag_a_offset + flag_a.size());
  const auto pixel_offset = static_cast<std::uint32_t>(flag_b_offset + flag_b.size());
  out.insert(out.end(), {0x00, 0x00, 0x00, 0x00});  // the PC-98, no flags, 16 colours at 400 lines
  // The fields follow in the order ReadMagHeader takes them, and with the four bytes above make 4
  // + 4 x 2 + 5 x 4 = 32.
  PutWord(out, 0);
  PutWord(out, 0);
  // The corners are inclusive and give the true width, not the padded one: 13 is written as 12,
  // and ReadMagHeader rounds up to 16 itself.
  PutWord(out, static_cast<std::uint32_t>(picture.width - 1));
  PutWord(out, static_cast<std::uint32_t>(height - 1));
  PutLong(out, flag_a_offset);
  PutLong(out, flag_b_offset);
  PutLong(out, static_cast<std::uint32_t>(flag_b.size()));
  PutLong(out, pixel_offset);
  PutLong(out, static_cast<std::uint32_t>(pixel_data.size()));

  const auto& palette = picture.palette ? *picture.palette : kDefaultPalette;
  for (const std::uint16_t entry : palette) {
    // Green, red, blue. Times 0x11 repeats the hex digit, 8 to 0x88, so full brightness is 0xFF
    // and the top four bits give the entry back.
    for (const int shift : {8, 4, 0}) {
      out.push_back(static_cast<std::uint8_t>(((entry >> shift) & 15) * 0x11));
    }
  }
  // The blocks must go out in the order in which the offsets above were added up.
  out.insert(out.end(), flag_a.begin(), flag_a.end());
  out.insert(out.end(), flag_b.begin(), flag_b.end());
  out.insert(out.end(), pixel_data.begin(), pixel_data.end());
  return out;
}

}  // namespace bittiler
