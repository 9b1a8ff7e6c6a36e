// bittiler-fontgen HALF.pcf.gz FULL.pcf.gz OUT.cpp
//
// Turns the two Shinonome 16-dot PCF fonts into the glyph tables the editor links in, so that
// the program draws its text without any font on the machine it runs on. HALF is the JIS X 0201
// 8 x 16 font, indexed by the single-byte code; FULL is the JIS X 0208 16 x 16 font, indexed by
// row and cell.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Table types and format bits, as X11's pcf.h numbers them.
constexpr std::uint32_t kPcfAccelerators = 1u << 1;
constexpr std::uint32_t kPcfMetrics = 1u << 2;
constexpr std::uint32_t kPcfBitmaps = 1u << 3;
constexpr std::uint32_t kPcfBdfEncodings = 1u << 5;
constexpr std::uint32_t kPcfBdfAccelerators = 1u << 8;

constexpr std::uint32_t kFormatMask = 0xFFFFFF00u;
constexpr std::uint32_t kDefaultFormat = 0x000u;
constexpr std::uint32_t kCompressedMetrics = 0x100u;
constexpr std::uint32_t kAccelWithInkBounds = 0x100u;
constexpr std::uint32_t kMsByteFirst = 1u << 2;
constexpr std::uint32_t kMsBitFirst = 1u << 3;

constexpr std::uint16_t kNoGlyph = 0xFFFF;
// A PCF font has a handful of tables; more means the count is garbage.
constexpr std::uint32_t kMaxTables = 64;

constexpr int kMaxGlyphSide = 256;

constexpr int kCellHeight = 16;
constexpr int kJisFirst = 0x21;
constexpr int kJisCount = 94;

std::vector<std::uint8_t> ReadCompressedFile(const std::string& path) {
  // gzopen's own errors say little about what is wrong with the path.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw FontError(path + ": no such file");
  if (!std::filesystem::is_regular_file(status)) throw FontError(path + ": not a regular file");
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    throw FontError(path + ": cannot open: " + std::strerror(errno));
  }
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 1 << 16> chunk{};
  for (;;) {
    const int got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (got < 0) {
      int code = 0;
      const std::string message = gzerror(file, &code);
      gzclose(file);
      throw FontError(path + ": cannot decompress: " + message);
    }
    if (got == 0) {
      // gzread takes a cut-off stream for the end of a file still being written.
      int code = Z_OK;
      gzerror(file, &code);
      if (code != Z_OK) {
        gzclose(file);
        throw FontError(path + ": compressed data is cut short");
      }
      break;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    // Font files are a few megabytes at most; a runaway stream is a broken file.
    if (bytes.size() > (std::size_t{256} << 20)) {
      gzclose(file);
      throw FontError(path + ": implausibly large");
    }
  }
  gzclose(file);
  return bytes;
}

// Bounds-checked reads from one table, in the byte order its format word names.
class TableReader {
 public:
  TableReader(const std::vector<std::uint8_t>& file, std::size_t offset, std::size_t size,
              std::string what)
      : file_(&file), begin_(offset), end_(offset + size), what_(std::move(what)) {
    // The format word is always least significant byte first.
    format_ = ReadLittle32(0);
  }

  std::uint32_t format() const { return format_; }
  bool big_endian() const { return (format_ & kMsByteFirst) != 0; }
  std::size_t size() const { return end_ - begin_; }
  const std::string& what() const { return what_; }

  std::uint8_t U8(std::size_t at) const {
    Need(at, 1);
    return (*file_)[begin_ + at];
  }
  std::uint16_t U16(std::size_t at) const {
    Need(at, 2);
    const std::uint8_t* p = &(*file_)[begin_ + at];
    return big_endian() ? static_cast<std::uint16_t>(p[0] << 8 | p[1])
                        : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
  }
  std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const {
    Need(at, 4);
    const std::uint8_t* p = &(*file_)[begin_ + at];
    return big_endian() ? Join(p[0], p[1], p[2], p[3]) : Join(p[3], p[2], p[1], p[0]);
  }
  std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  const std::uint8_t* Bytes(std::size_t at, std::size_t count) const {
    Need(at, count);
    return &(*file_)[begin_ + at];
  }

  [[noreturn]] void Fail(const std::string& why) const { throw FontError(what_ + ": " + why); }

 private:
  static std::uint32_t Join(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
  }
  std::uint32_t ReadLittle32(std::size_t at) const {
    Need(at, 4);
    const std::uint8_t* p = &(*file_)[begin_ + at];
    return Join(p[3], p[2], p[1], p[0]);
  }
  void Need(std::size_t at, std::size_t count) const {
    if (at > size() || count > size() - at) Fail("table is truncated");
  }

  const std::vector<std::uint8_t>* file_;
  std::size_t begin_;
  std::size_t end_;
  std::string what_;
  std::uint32_t format_ = 0;
};

struct Metrics {
  int left = 0;     // left side bearing
  int right = 0;    // right side bearing
  int ascent = 0;   // rows above the baseline
  int descent = 0;  // rows below it
};

// One glyph's ink, unpacked to one byte a pixel, row by row.
struct Bitmap {
  Metrics metrics;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] != 0; }
};

class PcfFont {
 public:
  PcfFont(std::string path, std::vector<std::uint8_t> bytes)
      : path_(std::move(path)), bytes_(std::move(bytes)) {
    ReadTableOfContents();
    ReadMetrics();
    ReadBitmaps();
    ReadEncodings();
    ReadAscent();
  }

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }

  // The glyph the font holds for the code (byte1 << 8 | byte2), if any.
  std::optional<Bitmap> Glyph(int byte1, int byte2) const {
    if (byte1 < min_byte1_ || byte1 > max_byte1_ || byte2 < min_byte2_ || byte2 > max_byte2_) {
      return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(byte1 - min_byte1_) *
                                  static_cast<std::size_t>(max_byte2_ - min_byte2_ + 1) +
                              static_cast<std::size_t>(byte2 - min_byte2_);
    const std::uint16_t glyph = encoding_[index];
    if (glyph == kNoGlyph) return std::nullopt;
    return Unpack(glyph);
  }

  [[noreturn]] void Fail(const std::string& why) const { throw FontError(path_ + ": " + why); }

 private:
  struct TableEntry {
    std::uint32_t type;
    std::uint32_t offset;
    std::uint32_t size;
  };

  void ReadTableOfContents() {
    static constexpr std::uint8_t kMagic[4] = {0x01, 'f', 'c', 'p'};
    if (bytes_.size() < 8 || std::memcmp(bytes_.data(), kMagic, 4) != 0) {
      Fail("not a PCF font");
    }
    auto little32 = [&](std::size_t at) {
      return static_cast<std::uint32_t>(bytes_[at]) |
             static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
             static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
             static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    };
    const std::uint32_t count = little32(4);
    if (count == 0 || count > kMaxTables) Fail("implausible table count " + std::to_string(count));
    if (bytes_.size() < 8 + std::size_t{count} * 16) Fail("table of contents is truncated");
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = 8 + std::size_t{i} * 16;
      TableEntry entry{little32(at), little32(at + 12), little32(at + 8)};
      if (entry.offset > bytes_.size() || bytes_.size() - entry.offset < 4) {
        Fail("table " + std::to_string(i) + " lies outside the file");
      }
      // bdftopcf overstates the size of the last table, the Shinonome fonts' included, so the
      // file's end bounds a table as much as its size does.
      entry.size = std::min<std::uint32_t>(
          entry.size, static_cast<std::uint32_t>(bytes_.size() - entry.offset));
      tables_.push_back(entry);
    }
  }

  std::optional<TableReader> FindTable(std::uint32_t type, const char* name) const {
    for (const TableEntry& entry : tables_) {
      if (entry.type == type) {
        return TableReader(bytes_, entry.offset, entry.size, path_ + ": " + name + " table");
      }
    }
    return std::nullopt;
  }

  TableReader RequireTable(std::uint32_t type, const char* name) const {
    std::optional<TableReader> table = FindTable(type, name);
    if (!table) Fail(std::string("has no ") + name + " table");
    return *table;
  }

  void ReadMetrics() {
    const TableReader table = RequireTable(kPcfMetrics, "metrics");
    const std::uint32_t kind = table.format() & kFormatMask;
    if (kind == kCompressedMetrics) {
      const std::size_t count = table.U16(4);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + i * 5;
        auto field = [&](std::size_t k) { return static_cast<int>(table.U8(at + k)) - 0x80; };
        metrics_.push_back(Metrics{field(0), field(1), field(3), field(4)});
      }
    } else if (kind == kDefaultFormat) {
      const std::uint32_t count = table.U32(4);
      if (count > table.size() / 12) table.Fail("glyph count exceeds the table");
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 8 + i * 12;
        metrics_.push_back(
            Metrics{table.S16(at), table.S16(at + 2), table.S16(at + 6), table.S16(at + 8)});
      }
    } else {
      table.Fail("unknown format");
    }
    for (std::size_t i = 0; i < metrics_.size(); ++i) {
      const Metrics& m = metrics_[i];
      if (m.right < m.left || -m.descent > m.ascent) {
        table.Fail("glyph " + std::to_string(i) + " has negative extent");
      }
      // Far beyond any cell, and it keeps the unpacking arithmetic small.
      if (m.right - m.left > kMaxGlyphSide || m.ascent + m.descent > kMaxGlyphSide) {
        table.Fail("glyph " + std::to_string(i) + " is implausibly large");
      }
    }
  }

  void ReadBitmaps() {
    const TableReader table = RequireTable(kPcfBitmaps, "bitmaps");
    if ((table.format() & kFormatMask) != kDefaultFormat) table.Fail("unknown format");
    const std::uint32_t count = table.U32(4);
    if (count != metrics_.size()) {
      table.Fail("holds " + std::to_string(count) + " glyphs but the metrics " +
                 std::to_string(metrics_.size()));
    }
    const std::size_t offsets_at = 8;
    const std::size_t sizes_at = offsets_at + std::size_t{count} * 4;
    const std::size_t data_at = sizes_at + 16;
    glyph_pad_ = 1u << (table.format() & 3u);
    const std::uint32_t scan_unit = 1u << ((table.format() >> 4) & 3u);
    const std::uint32_t data_size = table.U32(sizes_at + 4 * (table.format() & 3u));
    const std::uint8_t* data = table.Bytes(data_at, data_size);
    bitmap_data_.assign(data, data + data_size);
    for (std::uint32_t i = 0; i < count; ++i) {
      bitmap_offsets_.push_back(table.U32(offsets_at + std::size_t{i} * 4));
    }

    // Bring the data to the one layout the unpacker knows: most significant bit leftmost, and
    // the bytes of each scan unit in reading order.
    const bool msbit = (table.format() & kMsBitFirst) != 0;
    const bool msbyte = (table.format() & kMsByteFirst) != 0;
    if (!msbit) {
      for (std::uint8_t& byte : bitmap_data_) byte = ReverseBits(byte);
    }
    if (msbit != msbyte && scan_unit > 1) {
      if (bitmap_data_.size() % scan_unit != 0) table.Fail("data is not a whole number of units");
      for (std::size_t at = 0; at < bitmap_data_.size(); at += scan_unit) {
        for (std::uint32_t k = 0; k < scan_unit / 2; ++k) {
          std::swap(bitmap_data_[at + k], bitmap_data_[at + scan_unit - 1 - k]);
        }
      }
    }

    for (std::uint32_t i = 0; i < count; ++i) {
      const Metrics& m = metrics_[i];
      const std::size_t need = Stride(m) * static_cast<std::size_t>(m.ascent + m.descent);
      if (bitmap_offsets_[i] > bitmap_data_.size() ||
          need > bitmap_data_.size() - bitmap_offsets_[i]) {
        table.Fail("glyph " + std::to_string(i) + " lies outside the data");
      }
    }
  }

  void ReadEncodings() {
    const TableReader table = RequireTable(kPcfBdfEncodings, "encodings");
    if ((table.format() & kFormatMask) != kDefaultFormat) table.Fail("unknown format");
    min_byte2_ = table.U16(4);
    max_byte2_ = table.U16(6);
    min_byte1_ = table.U16(8);
    max_byte1_ = table.U16(10);
    if (min_byte2_ > max_byte2_ || min_byte1_ > max_byte1_ || max_byte2_ > 0xFF ||
        max_byte1_ > 0xFF) {
      table.Fail("bad code range");
    }
    const std::size_t count = static_cast<std::size_t>(max_byte2_ - min_byte2_ + 1) *
                              static_cast<std::size_t>(max_byte1_ - min_byte1_ + 1);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint16_t glyph = table.U16(14 + i * 2);
      if (glyph != kNoGlyph && glyph >= metrics_.size()) {
        table.Fail("names glyph " + std::to_string(glyph) + " of " +
                   std::to_string(metrics_.size()));
      }
      encoding_.push_back(glyph);
    }
  }

  void ReadAscent() {
    // The BDF accelerators are the more accurate of the two when both are there.
    std::optional<TableReader> table = FindTable(kPcfBdfAccelerators, "BDF accelerators");
    if (!table) table = FindTable(kPcfAccelerators, "accelerators");
    if (!table) Fail("has no accelerators table");
    const std::uint32_t kind = table->format() & kFormatMask;
    if (kind != kDefaultFormat && kind != kAccelWithInkBounds) table->Fail("unknown format");
    ascent_ = table->S32(12);
    descent_ = table->S32(16);
    if (ascent_ < 0 || descent_ < 0 || ascent_ + descent_ > 256) table->Fail("bad font height");
  }

  std::size_t Stride(const Metrics& m) const {
    const std::size_t bytes = static_cast<std::size_t>(m.right - m.left + 7) / 8;
    return (bytes + glyph_pad_ - 1) / glyph_pad_ * glyph_pad_;
  }

  Bitmap Unpack(std::uint16_t glyph) const {
    Bitmap bitmap;
    bitmap.metrics = metrics_[glyph];
    bitmap.width = bitmap.metrics.right - bitmap.metrics.left;
    bitmap.height = bitmap.metrics.ascent + bitmap.metrics.descent;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    const std::size_t stride = Stride(bitmap.metrics);
    const std::uint8_t* rows = &bitmap_data_[bitmap_offsets_[glyph]];
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const std::uint8_t byte = rows[static_cast<std::size_t>(y) * stride + x / 8];
        bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)] = (byte >> (7 - x % 8)) & 1;
      }
    }
    return bitmap;
  }

  static std::uint8_t ReverseBits(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
  }

  std::string path_;
  std::vector<std::uint8_t> bytes_;
  std::vector<TableEntry> tables_;
  std::vector<Metrics> metrics_;
  std::vector<std::uint8_t> bitmap_data_;
  std::vector<std::uint32_t> bitmap_offsets_;
  std::uint32_t glyph_pad_ = 1;
  std::vector<std::uint16_t> encoding_;
  int min_byte1_ = 0, max_byte1_ = 0, min_byte2_ = 0, max_byte2_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
};

PcfFont LoadFont(const std::string& path) {
  return PcfFont(path, ReadCompressedFile(path));
}

// Rows of a glyph set into a cell of the given width, leftmost pixel in the top bit. The font's
// baseline sits where its ascent puts it, so that glyphs line up as the font meant them to.
std::array<std::uint32_t, kCellHeight> PlaceInCell(const PcfFont& font, const Bitmap& glyph,
                                                   int cell_width, int code) {
  std::array<std::uint32_t, kCellHeight> rows{};
  const int top = font.ascent() - glyph.metrics.ascent;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!glyph.At(x, y)) continue;
      const int row = top + y;
      const int column = glyph.metrics.left + x;
      if (row < 0 || row >= kCellHeight || column < 0 || column >= cell_width) {
        char name[16];
        std::snprintf(name, sizeof name, "0x%X", static_cast<unsigned>(code));
        font.Fail(std::string("glyph ") + name + " does not fit a " + std::to_string(cell_width) +
                  " x 16 cell");
      }
      rows[static_cast<std::size_t>(row)] |= 1u << (cell_width - 1 - column);
    }
  }
  return rows;
}

void CheckCellHeight(const PcfFont& font) {
  if (font.ascent() + font.descent() != kCellHeight) {
    font.Fail("is " + std::to_string(font.ascent() + font.descent()) + " dots high, not 16");
  }
}

// Hex without leading zeros keeps the mostly blank tables small.
void AppendHex(std::string& out, std::uint32_t value) {
  if (value == 0) {
    out += '0';
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  out += text;
}

std::string BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string Generate(const std::string& half_path, const std::string& full_path) {
  const PcfFont half = LoadFont(half_path);
  const PcfFont full = LoadFont(full_path);
  CheckCellHeight(half);
  CheckCellHeight(full);

  std::string out;
  out += "// Generated by bittiler-fontgen from " + BaseName(half_path) + " and " +
         BaseName(full_path) + ". Do not edit.\n";
  out +=
      "#include <cstdint>\n\n"
      "namespace bittiler::font_data {\n\n"
      "extern const std::uint8_t kHalfWidthGlyphs[256 * 16];\n"
      "extern const std::uint16_t kFullWidthGlyphs[94 * 94 * 16];\n"
      "extern const std::uint8_t kFullWidthPresent[94 * 94];\n\n";

  out += "// 16 rows a code, bit 7 leftmost.\nconst std::uint8_t kHalfWidthGlyphs[256 * 16] = {\n";
  int half_glyphs = 0;
  for (int code = 0; code < 256; ++code) {
    std::array<std::uint32_t, kCellHeight> rows{};
    if (const std::optional<Bitmap> glyph = half.Glyph(0, code)) {
      rows = PlaceInCell(half, *glyph, 8, code);
      ++half_glyphs;
    }
    for (std::uint32_t row : rows) {
      AppendHex(out, row);
      out += ',';
    }
    out += '\n';
  }
  out += "};\n\n";
  if (half_glyphs == 0) half.Fail("has no glyph for any single-byte code");

  std::vector<std::uint8_t> present(kJisCount * kJisCount);
  out +=
      "// 16 rows a code, bit 15 leftmost, at ((row - 0x21) * 94 + cell - 0x21) * 16.\n"
      "const std::uint16_t kFullWidthGlyphs[94 * 94 * 16] = {\n";
  int full_glyphs = 0;
  for (int row = 0; row < kJisCount; ++row) {
    char heading[32];
    std::snprintf(heading, sizeof heading, "// row 0x%02X\n", row + kJisFirst);
    out += heading;
    for (int cell = 0; cell < kJisCount; ++cell) {
      const int code = (row + kJisFirst) << 8 | (cell + kJisFirst);
      std::array<std::uint32_t, kCellHeight> rows{};
      if (const std::optional<Bitmap> glyph = full.Glyph(row + kJisFirst, cell + kJisFirst)) {
        rows = PlaceInCell(full, *glyph, 16, code);
        present[static_cast<std::size_t>(row * kJisCount + cell)] = 1;
        ++full_glyphs;
      }
      for (std::uint32_t value : rows) {
        AppendHex(out, value);
        out += ',';
      }
      out += '\n';
    }
  }
  out += "};\n\n";
  if (full_glyphs == 0) full.Fail("has no glyph in JIS X 0208 rows 0x21-0x7E");

  out += "const std::uint8_t kFullWidthPresent[94 * 94] = {\n";
  for (std::size_t i = 0; i < present.size(); ++i) {
    out += present[i] ? '1' : '0';
    out += (i % kJisCount == kJisCount - 1) ? ",\n" : ",";
  }
  out += "};\n\n}  // namespace bittiler::font_data\n";
  return out;
}

// Through a temporary file, so that a failed run never leaves a half-written table that the
// build would take as up to date.
void WriteAtomically(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) throw FontError(temporary + ": cannot create: " + std::strerror(errno));
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
      std::remove(temporary.c_str());
      throw FontError(temporary + ": cannot write");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    throw FontError(path + ": cannot write: " + ec.message());
  }
}

int Main(int argc, const char* const* argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bittiler-fontgen HALF.pcf.gz FULL.pcf.gz OUT.cpp\n");
    return 1;
  }
  try {
    WriteAtomically(argv[3], Generate(argv[1], argv[2]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bittiler-fontgen: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

// The tests compile this file in and call Main themselves.
#ifndef BITTILER_FONTGEN_NO_MAIN
int main(int argc, char** argv) {
  return Main(argc, argv);
}
#endif
