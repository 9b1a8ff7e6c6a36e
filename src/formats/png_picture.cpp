/*
 * Reads a PNG from disk into an image block buffer. The bytes pass through size and colour checks,
 * become colour numbers and then a block. The buffer is written last, so a load that throws leaves
 * its contents alone.
 */
#include "formats/png_picture.h"

#include <algorithm>

#include "formats/picture_pixels.h"
#include "formats/png_image.h"
#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

// Far more than any PNG of a 64 x 64 picture needs, little enough to read at once.
constexpr std::size_t kLargestPngBytes = 1 << 20;

bool IsPictureSide(std::uint32_t side) {
  return side == 16 || side == 32 || side == 64;
}

}  // namespace

bool DecodePngPicture(std::span<const std::uint8_t> png, ColourMatch match, PngPicture& picture,
                      std::string& error) {
  PngRgba image;
  const auto check = [](std::uint32_t width, std::uint32_t height) -> std::string {
    // Runs before pixels are decoded; testing one side is enough once both are equal.
    if (width == height && IsPictureSide(width)) return {};
    return "is " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels; a picture is 16x16, 32x32 or 64x64";
  };
  if (!DecodePng(png, check, image, error)) return false;
  // Set before the colours are matched, so after a false return the picture may be partly filled
  // and should not be used.
  picture.side = image.width;
  return ColoursFromRgba(image.width, image.rgba, match, picture.pixels, error);
}

void LoadPngPicture(const std::string& name, std::span<std::uint16_t> buffer) {
  const auto path = drives::ToHostPath(name);
  TheHost().NoteFileOperation("read", path.string());
  // Built before the read so that a file error and a refused picture name the same file.
  const ErrorSubject subject{"load", path, drives::FullDosPath(name)};
  std::vector<std::uint8_t> bytes;
  try {
    bytes = disk_files::ReadFile(path, kLargestPngBytes);
  } catch (RunTimeError& error) {
    error.SetSubject(subject);
    throw;
  }
  PngPicture picture;
  std::string reason;
  if (!DecodePngPicture(bytes, ColourMatch::Exact, picture, reason)) {
    // The refusal text travels in the subject's reason, on a copy of the one used for file errors.
    RunTimeError error(ErrorCode::BadFileMode);
    ErrorSubject refused = subject;
    refused.reason = reason;
    error.SetSubject(refused);
    throw error;
  }
  const auto block = BlockFromPixels(picture.side, picture.side, picture.pixels.colours);
  // Zeroing first leaves no old data behind a block shorter than the buffer; a block longer than
  // the buffer is cut to fit.
  std::fill(buffer.begin(), buffer.end(), std::uint16_t{0});
  std::copy_n(block.begin(), std::min(block.size(), buffer.size()), buffer.begin());
}

}  // namespace bittiler
