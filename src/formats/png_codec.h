// PNG as a codec of the format table: indexed, 4 bits a pixel, one pixel a picture pixel, in the
// picture's palette (the default one where it carries none), the kind bittiler-gra to-png writes.
// A PNG read is a picture when it is 16, 32 or 64 pixels square, every pixel one of the 16
// default colours (or the nearest, where asked) and a fully transparent pixel colour 0.
//
// Two builds of it, picked by src/CMakeLists.txt: png_codec_libpng.cpp reads and writes through
// libpng; png_codec_stored.cpp, for the browser (whose emscripten has no libpng or zlib), only
// writes, its deflate stream in stored blocks. The page decodes a PNG itself and hands its
// pixels to PictureOfRgba.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/picture_formats.h"

namespace bittiler {

inline constexpr std::string_view kPngExtensionList[] = {".png"};
inline constexpr std::span<const std::string_view> kPngExtensions = kPngExtensionList;
// Far more than any PNG of a 64 x 64 picture needs, little enough to read at once.
inline constexpr std::size_t kLargestPngFile = 1 << 20;

// The PNG row of the format table; its decode is none in the browser build.
extern const PictureFormat kPngFormat;

// Built with libpng only. Refused as damaged for no PNG or a corrupt one ("damaged PNG: ..."), as
// unfit for one of another size ("is 17x16 pixels; ...") or, with ColourMatch::Exact, of other
// colours.
DecodedPicture DecodePngPicture(std::span<const std::uint8_t> bytes, const DecodeRequest& request);
EncodedPicture EncodePngPicture(const IndexedPicture& picture);

// The reason a PNG of this size is no picture ("is 20x20 pixels; a picture is 16x16, 32x32 or
// 64x64"), or nothing. Seen before any pixel is inflated.
std::string PngSizeRefusal(std::int64_t width, std::int64_t height);
// RGBA pixels, row by row, as a PNG's picture: the size and colour rules above.
DecodedPicture PictureOfRgba(int width, int height, std::span<const std::uint8_t> rgba,
                             ColourMatch match);
// The PNG palette of a picture: its own, or the 16 default colours.
std::array<Rgb, kPictureColours> PngPaletteOf(const IndexedPicture& picture);
// The colour numbers of a picture, checked against its size; empty when they do not fill it.
std::vector<std::uint8_t> PngIndicesOf(const IndexedPicture& picture);

}  // namespace bittiler
