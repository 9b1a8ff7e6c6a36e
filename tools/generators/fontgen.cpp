// bittiler-fontgen HALF.pcf.gz FULL.pcf.gz OUT.cpp
//
// Turns the two Shinonome 16-dot PCF fonts into the glyph tables the editor links in, so that
// the program draws its text without any font on the machine it runs on. HALF is the JIS X 0201
// 8 x 16 font, indexed by the single-byte code; FULL is the JIS X 0208 16 x 16 font, indexed by
// row and cell.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int kCellHeight = 16;
constexpr int kJisFirst = 0x21;
constexpr int kJisCount = 94;

// One glyph's ink, one byte a pixel, row by row; `left` and `ascent` place it on the baseline.
struct Bitmap {
  int left = 0;
  int ascent = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] != 0; }
};

std::string FreeTypeFault(const char* what, FT_Error error) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(error));
  return std::string(what) + " (FreeType error " + code + ")";
}

// A PCF font through FreeType, which also undoes its gzip. Codes are the font's own:
// byte1 << 8 | byte2, as the PCF encoding table lays them out.
class PcfFont {
 public:
  explicit PcfFont(std::string path) : path_(std::move(path)) {
    // FreeType's own errors say little about what is wrong with the path.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path_, ec);
    if (!std::filesystem::exists(status)) Fail("no such file");
    if (!std::filesystem::is_regular_file(status)) Fail("not a regular file");
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library))
      Fail(FreeTypeFault("no FreeType", error));
    library_.reset(library);
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library, path_.c_str(), 0, &face)) {
      Fail(FreeTypeFault("not a PCF font", error));
    }
    face_.reset(face);
    if (std::strcmp(FT_Get_Font_Format(face), "PCF") != 0) Fail("not a PCF font");
    // A PCF font has one strike and one code map, in its own encoding.
    if (face->num_fixed_sizes != 1 || face->num_charmaps != 1 || FT_Select_Size(face, 0) != 0 ||
        FT_Set_Charmap(face, face->charmaps[0]) != 0) {
      Fail("not a single-size PCF font");
    }
  }

  int ascent() const { return static_cast<int>(face_->size->metrics.ascender >> 6); }
  int descent() const { return static_cast<int>(-face_->size->metrics.descender >> 6); }

  // The glyph the font holds for the code, if any.
  std::optional<Bitmap> Glyph(int byte1, int byte2) const {
    const FT_UInt index = FT_Get_Char_Index(face_.get(), static_cast<FT_ULong>(byte1 << 8 | byte2));
    if (index == 0) return std::nullopt;
    if (const FT_Error error = FT_Load_Glyph(face_.get(), index, FT_LOAD_DEFAULT)) {
      Fail(FreeTypeFault("a glyph cannot be read", error));
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& source = slot->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_MONO) Fail("a glyph is not one bit a pixel");
    Bitmap bitmap;
    bitmap.left = slot->bitmap_left;
    bitmap.ascent = slot->bitmap_top;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
      const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
      for (int x = 0; x < bitmap.width; ++x) {
        bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)] =
            (row[x / 8] >> (7 - x % 8)) & 1;
      }
    }
    return bitmap;
  }

  [[noreturn]] void Fail(const std::string& why) const { throw FontError(path_ + ": " + why); }

 private:
  struct CloseLibrary {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  };
  struct CloseFace {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
  };

  std::string path_;
  // Declared first, so the face is done before its library.
  std::unique_ptr<FT_LibraryRec_, CloseLibrary> library_;
  std::unique_ptr<FT_FaceRec_, CloseFace> face_;
};

// Rows of a glyph set into a cell of the given width, leftmost pixel in the top bit. The font's
// baseline sits where its ascent puts it, so that glyphs line up as the font meant them to.
std::array<std::uint32_t, kCellHeight> PlaceInCell(const PcfFont& font, const Bitmap& glyph,
                                                   int cell_width, int code) {
  std::array<std::uint32_t, kCellHeight> rows{};
  const int top = font.ascent() - glyph.ascent;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!glyph.At(x, y)) continue;
      const int row = top + y;
      const int column = glyph.left + x;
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
  const PcfFont half(half_path);
  const PcfFont full(full_path);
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
