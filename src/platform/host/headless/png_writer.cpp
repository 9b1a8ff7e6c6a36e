/*
 * Turns a composed frame into an RGB file through libpng, one converted row at a time; an early
 * return closes the file through its unique_ptr, while the libpng structs are destroyed by hand on
 * each path.
 */
#include "platform/host/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace bittiler {

bool WritePng(const std::filesystem::path& path, const Frame& frame, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  // Built before setjmp, so a jump back out of libpng finds it constructed and the return still
  // frees it.
  std::vector<png_byte> row(kScreenWidth * 3);
  // libpng reports an error by jumping back here with a nonzero value, whichever later call
  // failed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "libpng failed writing " + path.string();
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t pixel = frame.pixels[static_cast<std::size_t>(y) * kScreenWidth + x];
      // The top byte, alpha, is dropped: 0xFF102030 is stored as 0x10, 0x20, 0x30.
      row[x * 3] = static_cast<png_byte>(pixel >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(pixel >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(pixel);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace bittiler
