// The picture formats bittiler reads and writes, one codec each, behind one table: the load, the
// drop, the export, bittiler-gra and the browser's import all go through it. A new format is its
// codec's files and one row of the table (picture_formats.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/indexed_picture.h"
#include "formats/picture_colours.h"
#include "platform/image_block.h"

namespace bittiler {

struct DecodeRequest {
  // Colours off the 16, in a format of free colours (PNG): refused, taken to the nearest, or
  // gathered into the picture's own palette.
  ColourMatch match = ColourMatch::Exact;
};

struct DecodedPicture {
  IndexedPicture picture;
  std::size_t moved = 0;  // pixels taken to the nearest colour
  // Why the bytes were refused, in words; empty when they were taken.
  std::string refusal;
  // The bytes are no sound file of the format (cut short, corrupt, another kind of file), rather
  // than a sound one that holds no picture bittiler takes. The editor then says no more than
  // its error 54 does; a tool names the refusal.
  bool damaged = false;
};

struct EncodedPicture {
  std::vector<std::uint8_t> bytes;
  std::string refusal;  // set, with no bytes, when the format cannot hold the picture
};

using DecodeFunction = DecodedPicture (*)(std::span<const std::uint8_t> bytes,
                                          const DecodeRequest& request);
using EncodeFunction = EncodedPicture (*)(const IndexedPicture& picture);

struct PictureFormat {
  std::string_view name;                         // "GRA", "PNG"
  std::span<const std::string_view> extensions;  // lower case, with the dot: ".gra"
  // The most bytes of a file a reader takes in; it never looks further.
  std::size_t largest_file = 0;
  DecodeFunction decode = nullptr;  // none where the build cannot read the format
  EncodeFunction encode = nullptr;
};

std::span<const PictureFormat> PictureFormats();
// By the extension, in any case; nullptr for a file of no format in the table.
const PictureFormat* FormatOfPath(const std::filesystem::path& path);
const PictureFormat* FormatNamed(std::string_view name);
// "GRA, PNG": the formats the build reads, for a refusal that names them.
std::string ReadableFormatNames();
// "larger than 1 MiB, too large for a picture": why a file over `format`'s largest is refused.
std::string TooLargeRefusal(const PictureFormat& format);

// A picture the size of a block, and the block CaptureBlock would take of it on a screen.
IndexedPicture PictureOfBlock(std::span<const std::uint16_t> block);
std::vector<std::uint16_t> BlockOfPicture(const IndexedPicture& picture);

// The picture file `name` (a DOS path) in the format its extension names, into an image block
// buffer: file errors as the file services give them, a file that holds no picture as error 54
// with its reason. Gives back the palette the file carries, if it carries one.
using PictureFilePalette = decltype(IndexedPicture::palette);
PictureFilePalette LoadPicture(const std::string& name, std::span<std::uint16_t> buffer);
// Through a temporary file, so an old file is never left half-written. A picture the format
// cannot hold is error 5; file errors are RunTimeErrors with the DOS error numbers.
void SavePicture(const std::string& name, const IndexedPicture& picture);
void SavePicture(const std::string& name, std::span<const std::uint16_t> block);

}  // namespace bittiler
