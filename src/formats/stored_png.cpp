/*
 * Builds a complete indexed PNG in memory without compressing anything. Pixels are packed two to a
 * byte into filtered rows, the rows are wrapped in a zlib stream of stored blocks, and that stream
 * goes into the image data chunk. The helpers append to a growing byte vector, so the order of
 * calls is the order of bytes in the file.
 */
#include "formats/stored_png.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace bittiler {
namespace {

constexpr int kLargestSide = 4096;
// A stored block gives its length in 16 bits, so longer data has to be split.
constexpr std::size_t kStoredBlockLimit = 65535;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// Both sums are reduced at each byte and so cannot overflow. The single byte 97 gives a = 98 and b
// = 98, hence 0x00620062; empty input gives 1.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              std::span<const std::uint8_t> data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is noted after the
  // length is written.
  const std::size_t typed_from = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(std::span(out).subspan(typed_from)));
}

// A zlib stream of stored deflate blocks.
std::vector<std::uint8_t> Stored(std::span<const std::uint8_t> raw) {
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets the final block a deflate stream must
  // end with. 70000 bytes become a block of 65535 and a last one of 4465.
  do {
    const std::size_t length = std::min(kStoredBlockLimit, raw.size() - at);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    // The length is followed by its complement, low byte first in both, which lets a reader detect
    // a broken block header.
    out.push_back(static_cast<std::uint8_t>(~length));
    out.push_back(static_cast<std::uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  PutBig32(out, Adler32(raw));
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeStoredIndexedPng(int width, int height,
                                                 std::span<const std::uint8_t> indices,
                                                 const std::array<Rgb, kPictureColours>& palette) {
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide ||
      indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("indexed PNG: the pixels do not fill width x height");
  }
  // Rounded up for odd widths: 17 pixels take 9 bytes, with one more byte a row for the filter
  // type.
  const std::size_t row_bytes = (static_cast<std::size_t>(width) + 1) / 2;
  std::vector<std::uint8_t> rows;
  rows.reserve((row_bytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // filter: none
    const std::uint8_t* row = indices.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; x += 2) {
      // The left pixel takes the high four bits, so colours 3 and 10 pack to 0x3A. The last pixel
      // of an odd row is paired with 0 rather than read past the row.
      const int right = x + 1 < width ? row[x + 1] & 15 : 0;
      rows.push_back(static_cast<std::uint8_t>((row[x] & 15) << 4 | right));
    }
  }

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4-bit samples, indexed, no interlace
  PutChunk(png, "IHDR", header);
  std::vector<std::uint8_t> entries;
  for (const Rgb& colour : palette) entries.insert(entries.end(), {colour.r, colour.g, colour.b});
  PutChunk(png, "PLTE", entries);
  PutChunk(png, "IDAT", Stored(rows));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace bittiler
