/*
 * Chooses a codec by file extension and carries pictures between files and image blocks.
 * LoadPicture finds the format, reads a bounded number of bytes, decodes them and copies the block
 * into the caller's buffer, giving the palette back separately. SavePicture encodes first and
 * writes afterwards. Both attach the operation and the path to the errors they raise or pass on
 * from the file services.
 */
#include "formats/picture_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "formats/gra_codec.h"
#include "formats/pc98_formats.h"
#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "formats/png_codec.h"
#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // The character goes through unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

std::string NoReaderRefusal() {
  return "not a picture of a kind bittiler reads (" + ReadableFormatNames() + ")";
}

// The subject is taken by value, so the reason is put in a copy and the caller's stays without
// one.
RunTimeError Refusal(ErrorCode code, ErrorSubject subject, std::string reason) {
  RunTimeError error(code);
  subject.reason = std::move(reason);
  error.SetSubject(std::move(subject));
  return error;
}

}  // namespace

std::span<const PictureFormat> PictureFormats() {
  // One row a format; the first is the one a picture is saved in.
  static const std::array formats = {
      kGraFormat,
      kPngFormat,
      kMagFormat,
      kPiFormat,
  };
  // The table is static, so the pointers FormatOfPath and FormatNamed return into it stay valid
  // after the call.
  return formats;
}

const PictureFormat* FormatOfPath(const std::filesystem::path& path) {
  const std::string extension = LowerExtension(path);
  for (const PictureFormat& format : PictureFormats()) {
    if (std::find(format.extensions.begin(), format.extensions.end(), extension) !=
        format.extensions.end()) {
      return &format;
    }
  }
  return nullptr;
}

const PictureFormat* FormatNamed(std::string_view name) {
  for (const PictureFormat& format : PictureFormats()) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

std::string ReadableFormatNames() {
  std::string names;
  for (const PictureFormat& format : PictureFormats()) {
    if (format.decode == nullptr) continue;
    names += (names.empty() ? "" : ", ") + std::string(format.name);
  }
  return names;
}

std::string TooLargeRefusal(const PictureFormat& format) {
  constexpr std::size_t kMebibyte = std::size_t{1} << 20;
  // An exact multiple is given in MiB, anything else in bytes, so the limit is never rounded:
  // 2097152 reads "2 MiB", 2097153 reads "2097153 bytes".
  const std::size_t largest = format.largest_file;
  const std::string amount = largest % kMebibyte == 0 ? std::to_string(largest / kMebibyte) + " MiB"
                                                      : std::to_string(largest) + " bytes";
  return "larger than " + amount + ", too large for a picture";
}

IndexedPicture PictureOfBlock(std::span<const std::uint16_t> block) {
  // A block has no place for a palette, so the picture gets none.
  return {BlockWidth(block), BlockHeight(block), PixelsOfBlock(block), std::nullopt};
}

std::vector<std::uint16_t> BlockOfPicture(const IndexedPicture& picture) {
  return BlockFromPixels(picture.width, picture.height, picture.pixels);
}

PictureFilePalette LoadPicture(const std::string& name, std::span<std::uint16_t> buffer) {
  const auto path = drives::ToHostPath(name);
  const ErrorSubject subject{"load", path, drives::FullDosPath(name)};
  const PictureFormat* format = FormatOfPath(path);
  if (format == nullptr || format->decode == nullptr) {
    throw Refusal(ErrorCode::BadFileMode, subject, NoReaderRefusal());
  }
  TheHost().NoteFileOperation("read", path.string());
  std::vector<std::uint8_t> bytes;
  try {
    // One byte past the largest tells a file too large from a damaged one cut short.
    bytes = disk_files::ReadFile(path, format->largest_file + 1);
  } catch (RunTimeError& error) {
    // The error is caught by reference, so the bare throw passes on this same object with its
    // subject set.
    error.SetSubject(subject);
    throw;
  }
  if (bytes.size() > format->largest_file) {
    throw Refusal(ErrorCode::BadFileMode, subject, TooLargeRefusal(*format));
  }
  // The empty request means ColourMatch::Exact: a load refuses colours off the palette rather than
  // changing them.
  const DecodedPicture decoded = format->decode(bytes, {});
  if (!decoded.refusal.empty()) {
    throw Refusal(ErrorCode::BadFileMode, subject, decoded.damaged ? "" : decoded.refusal);
  }
  const auto block = BlockOfPicture(decoded.picture);
  // Checked before the copy; every refusal up to here leaves the caller's buffer unchanged.
  if (block.size() > buffer.size()) {
    throw Refusal(ErrorCode::BadFileMode, subject, "too large for the picture buffer");
  }
  // std::copy returns the end of what it wrote, and the fill clears from there, so nothing of an
  // earlier, larger picture remains behind the block.
  std::fill(std::copy(block.begin(), block.end(), buffer.begin()), buffer.end(), 0);
  return decoded.picture.palette;
}

void SavePicture(const std::string& name, const IndexedPicture& picture) {
  const auto path = drives::ToHostPath(name);
  TheHost().NoteFileOperation("write", path.string());
  const ErrorSubject subject{"save", path, drives::FullDosPath(name)};
  const PictureFormat* format = FormatOfPath(path);
  // An unknown extension is saved in the table's first format, under the name as given; reordering
  // the table would change that.
  if (format == nullptr) format = &PictureFormats().front();
  const EncodedPicture encoded = format->encode(picture);
  // Refused before any writing, so an existing file of that name is not touched.
  if (!encoded.refusal.empty()) {
    throw Refusal(ErrorCode::IllegalFunctionCall, subject, encoded.refusal);
  }
  try {
    disk_files::WriteFileReplacing(path, encoded.bytes, drives::KeptFolderOf(path));
    // Reached only when the write did not throw.
    TheHost().KeepFile(path.string());
  } catch (RunTimeError& error) {
    error.SetSubject(subject);
    throw;
  }
}

void SavePicture(const std::string& name, std::span<const std::uint16_t> block) {
  SavePicture(name, PictureOfBlock(block));
}

}  // namespace bittiler
