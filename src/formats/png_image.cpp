#include "formats/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace bittiler {
namespace {

constexpr std::size_t kColourMapEntries = 256;

// Frees what libpng holds, on every way out: the size check may throw.
class Image {
 public:
  Image() { image_.version = PNG_IMAGE_VERSION; }
  ~Image() { png_image_free(&image_); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  png_image* operator->() { return &image_; }
  png_image* get() { return &image_; }
  std::string Fault(const std::string& prefix) const { return prefix + image_.message; }

 private:
  png_image image_{};
};

bool Finish(Image& image, void* buffer, void* colour_map, std::string& error) {
  if (png_image_finish_read(image.get(), nullptr, buffer, 0, colour_map) == 0) {
    error = image.Fault("damaged PNG: ");
    return false;
  }
  return true;
}

// libpng gives a palette image's indices as they stand, so an index past the palette is seen
// here rather than read as black.
bool ReadIndexed(Image& image, PngRgba& out, std::string& error) {
  image->format = PNG_FORMAT_RGBA_COLORMAP;
  const std::size_t pixels = static_cast<std::size_t>(out.width) * out.height;
  std::vector<std::uint8_t> indices(pixels);
  std::vector<std::uint8_t> colour_map(kColourMapEntries * 4);
  if (!Finish(image, indices.data(), colour_map.data(), error)) return false;
  const std::uint32_t entries = image->colormap_entries;
  out.rgba.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    if (indices[i] >= entries) {
      error = "damaged PNG: pixel (" + std::to_string(i % out.width) + ", " +
              std::to_string(i / out.width) + ") is palette entry " + std::to_string(indices[i]) +
              ", past the palette's " + std::to_string(entries) + " colours";
      return false;
    }
    std::copy_n(&colour_map[indices[i] * 4], 4, &out.rgba[i * 4]);
  }
  return true;
}

bool ReadDirect(Image& image, PngRgba& out, std::string& error) {
  image->format = PNG_FORMAT_RGBA;
  // Without this libpng takes untagged 16-bit samples as linear and bends them on the way down.
  image->flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  return Finish(image, out.rgba.data(), nullptr, error);
}

bool Encode(Image& image, const void* pixels, const void* colour_map,
            std::vector<std::uint8_t>& png, std::string& error) {
  // Written once into a buffer of the largest size it could need, then cut to what it took.
  png.resize(PNG_IMAGE_PNG_SIZE_MAX(*image.get()));
  png_alloc_size_t size = png.size();
  if (png_image_write_to_memory(image.get(), png.data(), &size, 0, pixels, 0, colour_map) == 0) {
    error = image.Fault("cannot encode PNG: ");
    png.clear();
    return false;
  }
  png.resize(size);
  return true;
}

bool StartRgb(Image& image, int width, int height, std::span<const std::uint8_t> rgb,
              std::string& error) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    error = "pixel count is not width * height";
    return false;
  }
  image->width = static_cast<png_uint_32>(width);
  image->height = static_cast<png_uint_32>(height);
  image->format = PNG_FORMAT_RGB;
  return true;
}

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
         bytes[at + 3];
}

// libpng inflates a PNG's image data to its end, past the last row: a small file stating a small
// image can hold a gigabyte there. Refused unread when the image data is more than the stated
// image can need: twice its rows with their filter bytes (deflate stores at worst a few bytes
// more than it is given), Adam7's extra filter and partial bytes, and room to spare. Reads the
// IHDR libpng has already checked.
std::string ImageDataBeyondItsSize(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kIhdrData = 16;
  constexpr std::uint64_t kSpare = 1024;
  const std::uint64_t width = BigEndian(bytes, kIhdrData);
  const std::uint64_t height = BigEndian(bytes, kIhdrData + 4);
  const std::uint64_t depth = bytes[kIhdrData + 8];
  const int colour_type = bytes[kIhdrData + 9];
  const std::uint64_t channels = colour_type == 2   ? 3
                                 : colour_type == 4 ? 2
                                 : colour_type == 6 ? 4
                                                    : 1;
  const std::uint64_t row_bytes = 1 + (width * channels * depth + 7) / 8;
  if (height == 0 || row_bytes > UINT64_MAX / 16 / height) return {};  // no limit worth a check
  const std::uint64_t limit = 2 * height * row_bytes + 8 * height + kSpare;
  std::uint64_t image_data = 0;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = BigEndian(bytes, at);
    if (std::equal(bytes.data() + at + 4, bytes.data() + at + 8, "IDAT")) image_data += length;
    if (image_data > limit) {
      return "damaged PNG: more image data than a " + std::to_string(width) + "x" +
             std::to_string(height) + " image holds";
    }
    at += 12 + static_cast<std::size_t>(length);
  }
  return {};
}

}  // namespace

bool DecodePng(std::span<const std::uint8_t> bytes, const PngSizeCheck& check, PngRgba& image,
               std::string& error) {
  constexpr std::size_t kSignature = 8;
  if (bytes.size() < kSignature || png_sig_cmp(bytes.data(), 0, kSignature) != 0) {
    error = "not a PNG file";
    return false;
  }
  Image png;
  if (png_image_begin_read_from_memory(png.get(), bytes.data(), bytes.size()) == 0) {
    error = png.Fault("damaged PNG: ");
    return false;
  }
  if (std::string refusal = check(png->width, png->height); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  if (std::string refusal = ImageDataBeyondItsSize(bytes); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  image.width = static_cast<int>(png->width);
  image.height = static_cast<int>(png->height);
  return (png->format & PNG_FORMAT_FLAG_COLORMAP) != 0 ? ReadIndexed(png, image, error)
                                                       : ReadDirect(png, image, error);
}

bool EncodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                      std::span<const Rgb> palette, std::vector<std::uint8_t>& png,
                      std::string& error) {
  if (palette.empty() || palette.size() > kColourMapEntries) {
    error = "a PNG palette holds 1 to 256 colours";
    return false;
  }
  if (width <= 0 || height <= 0 ||
      indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    error = "pixel count is not width * height";
    return false;
  }
  std::vector<std::uint8_t> colour_map;
  colour_map.reserve(palette.size() * 3);
  for (const Rgb& c : palette) colour_map.insert(colour_map.end(), {c.r, c.g, c.b});
  Image image;
  image->width = static_cast<png_uint_32>(width);
  image->height = static_cast<png_uint_32>(height);
  image->format = PNG_FORMAT_RGB_COLORMAP;
  image->colormap_entries = static_cast<png_uint_32>(palette.size());
  return Encode(image, indices.data(), colour_map.data(), png, error);
}

bool EncodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb,
                  std::vector<std::uint8_t>& png, std::string& error) {
  Image image;
  return StartRgb(image, width, height, rgb, error) &&
         Encode(image, rgb.data(), nullptr, png, error);
}

bool WriteRgbPng(const std::filesystem::path& path, int width, int height,
                 std::span<const std::uint8_t> rgb, std::string& error) {
  Image image;
  if (!StartRgb(image, width, height, rgb, error)) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  if (png_image_write_to_stdio(image.get(), file.get(), 0, rgb.data(), 0, nullptr) == 0) {
    error = image.Fault("libpng failed writing " + path.string() + ": ");
    return false;
  }
  if (std::fclose(file.release()) != 0) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace bittiler
