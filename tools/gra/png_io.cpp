#include "gra/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "gra/error.h"

namespace bittiler::gra {
namespace {

// libpng reports errors by longjmp. Only the small functions below call setjmp, and they touch
// nothing but this state through a pointer, so no C++ object is live across a jump.
struct Session {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string error;
  // Reading
  std::span<const std::uint8_t> input;
  std::size_t position = 0;
  // Writing
  std::vector<std::uint8_t>* output = nullptr;
};

void OnError(png_structp png, png_const_charp message) {
  auto* session = static_cast<Session*>(png_get_error_ptr(png));
  session->error = message != nullptr ? message : "libpng error";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* session = static_cast<Session*>(png_get_io_ptr(png));
  if (session->input.size() - session->position < length) png_error(png, "the file ends early");
  std::memcpy(data, session->input.data() + session->position, length);
  session->position += length;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* session = static_cast<Session*>(png_get_io_ptr(png));
  session->output->insert(session->output->end(), data, data + length);
}

void Flush(png_structp) {}

bool ReadHeader(Session* s) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_read_fn(s->png, s, ReadBytes);
  png_read_info(s->png, s->info);
  // Every colour type and depth becomes 8-bit RGBA.
  png_set_expand(s->png);
  png_set_scale_16(s->png);
  png_set_gray_to_rgb(s->png);
  png_set_add_alpha(s->png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(s->png);
  png_read_update_info(s->png, s->info);
  return true;
}

bool ReadPixels(Session* s, png_bytepp rows) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_read_image(s->png, rows);
  png_read_end(s->png, nullptr);
  return true;
}

struct PngFormat {
  int width, height, bit_depth, colour_type;
  std::span<const Rgb> palette;
  bool pack;  // rows hold one byte a sample, libpng packs them
};

bool WriteAll(Session* s, const PngFormat* format, png_bytepp rows) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_write_fn(s->png, s, WriteBytes, Flush);
  png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(format->width),
               static_cast<png_uint_32>(format->height), format->bit_depth, format->colour_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!format->palette.empty()) {
    png_color entries[256];
    for (std::size_t i = 0; i < format->palette.size(); ++i) {
      entries[i] = png_color{format->palette[i].r, format->palette[i].g, format->palette[i].b};
    }
    png_set_PLTE(s->png, s->info, entries, static_cast<int>(format->palette.size()));
    // Filters rarely pay on indexed images of flat colour.
    png_set_filter(s->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_write_info(s->png, s->info);
  if (format->pack) png_set_packing(s->png);
  png_write_image(s->png, rows);
  png_write_end(s->png, nullptr);
  return true;
}

class ReadSession {
 public:
  ReadSession() {
    s_.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s_, OnError, OnWarning);
    if (s_.png != nullptr) s_.info = png_create_info_struct(s_.png);
    if (s_.info == nullptr) throw GraError("out of memory for libpng");
  }
  ~ReadSession() { png_destroy_read_struct(&s_.png, &s_.info, nullptr); }
  ReadSession(const ReadSession&) = delete;
  ReadSession& operator=(const ReadSession&) = delete;
  Session* get() { return &s_; }

 private:
  Session s_;
};

class WriteSession {
 public:
  WriteSession() {
    s_.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s_, OnError, OnWarning);
    if (s_.png != nullptr) s_.info = png_create_info_struct(s_.png);
    if (s_.info == nullptr) throw GraError("out of memory for libpng");
  }
  ~WriteSession() { png_destroy_write_struct(&s_.png, &s_.info); }
  WriteSession(const WriteSession&) = delete;
  WriteSession& operator=(const WriteSession&) = delete;
  Session* get() { return &s_; }

 private:
  Session s_;
};

[[noreturn]] void Broken(const Session& s) {
  throw GraError("damaged PNG: " + s.error);
}

std::vector<std::uint8_t> Encode(const PngFormat& format, std::span<const std::uint8_t> samples,
                                 std::size_t row_bytes) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(format.height));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // libpng only reads the rows it writes; the cast is its API's, not a licence to change them.
    rows[y] = const_cast<png_bytep>(samples.data() + y * row_bytes);
  }
  std::vector<std::uint8_t> out;
  WriteSession session;
  session.get()->output = &out;
  if (!WriteAll(session.get(), &format, rows.data())) {
    throw GraError("cannot encode PNG: " + session.get()->error);
  }
  return out;
}

}  // namespace

RgbaImage DecodePng(std::span<const std::uint8_t> bytes, const SizeCheck& check) {
  constexpr std::size_t kSignature = 8;
  if (bytes.size() < kSignature || png_sig_cmp(bytes.data(), 0, kSignature) != 0) {
    throw GraError("not a PNG file");
  }
  ReadSession session;
  Session& s = *session.get();
  s.input = bytes;
  if (!ReadHeader(&s)) Broken(s);
  const png_uint_32 width = png_get_image_width(s.png, s.info);
  const png_uint_32 height = png_get_image_height(s.png, s.info);
  check(width, height);
  const std::size_t row_bytes = png_get_rowbytes(s.png, s.info);
  if (row_bytes != static_cast<std::size_t>(width) * 4) {
    throw GraError("unsupported PNG layout");
  }
  RgbaImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(row_bytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgba.data() + y * row_bytes;
  if (!ReadPixels(&s, rows.data())) Broken(s);
  return image;
}

std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           std::span<const Rgb> palette) {
  if (palette.empty() || palette.size() > 256)
    throw GraError("a PNG palette holds 1 to 256 colours");
  if (indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw GraError("pixel count is not width * height");
  }
  const int depth = palette.size() <= 16 ? 4 : 8;
  return Encode({width, height, depth, PNG_COLOR_TYPE_PALETTE, palette, depth < 8}, indices,
                static_cast<std::size_t>(width));
}

std::vector<std::uint8_t> EncodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb) {
  if (rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    throw GraError("pixel count is not width * height");
  }
  return Encode({width, height, 8, PNG_COLOR_TYPE_RGB, {}, false}, rgb,
                static_cast<std::size_t>(width) * 3);
}

}  // namespace bittiler::gra
