/*
 * Checks and converts pictures held in memory on their way to and from the drive. Each import
 * decodes its input first and turns a refusal into a result that carries only an error. GRA and
 * palette bytes then pass through unchanged, while RGBA pixels are encoded afresh as GRA, and all
 * of them get their name from DriveFileName.
 */
#include "hosts/web/picture_transfer.h"

#include <cctype>

#include "formats/palette_file.h"
#include "formats/picture_formats.h"
#include "formats/png_codec.h"

namespace bittiler {
namespace {

constexpr std::size_t kGraStemLimit = 8;
// Six characters and the two digits ImportRgba appends make eight, the same length kGraStemLimit
// allows.
constexpr std::size_t kSavedStemLimit = 6;  // a save's name, before the two size digits

ImportedPicture Refused(std::string error) {
  ImportedPicture refused;
  refused.error = std::move(error);
  return refused;
}

}  // namespace

// Drops any folder, cuts at the first dot and keeps only permitted characters up to the limit.
// With a limit of 6 and the suffix "32.GRA", "art/my cat.v2.png" becomes "mycat32.GRA".
std::string DriveFileName(std::string_view file_name, std::size_t stem_limit,
                          std::string_view suffix) {
  const std::size_t slash = file_name.find_last_of("/\\");
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  const std::size_t dot = file_name.find('.');
  // With no dot, find gives npos and substr takes the whole name; a name that starts with a dot
  // leaves an empty stem, which ends up as "PIC".
  const std::string_view stem = file_name.substr(0, dot);
  std::string name;
  for (const char c : stem) {
    if (name.size() == stem_limit) break;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') name += c;
  }
  if (name.empty()) name = "PIC";
  return name + std::string(suffix);
}

ImportedPicture ImportGra(std::string_view file_name, std::span<const std::uint8_t> bytes) {
  // Decoded only as a test: the original bytes are what gets stored.
  const DecodedPicture decoded = FormatNamed("GRA")->decode(bytes, {});
  if (!decoded.refusal.empty()) return Refused("not a picture file: " + decoded.refusal);
  return {DriveFileName(file_name, kGraStemLimit, ".GRA"), {bytes.begin(), bytes.end()}, {}};
}

ImportedPicture ImportPalette(std::string_view file_name, std::span<const std::uint8_t> bytes) {
  std::string fault;
  if (!DecodePaletteFile(bytes, fault)) return Refused("not a palette file: " + fault);
  return {DriveFileName(file_name, kGraStemLimit, ".PAL"), {bytes.begin(), bytes.end()}, {}};
}

ImportedPicture ImportRgba(std::string_view file_name, int width, int height,
                           std::span<const std::uint8_t> rgba) {
  const DecodedPicture decoded = PictureOfRgba(width, height, rgba, ColourMatch::Nearest);
  if (!decoded.refusal.empty()) return Refused("the image " + decoded.refusal);
  EncodedPicture encoded = FormatNamed("GRA")->encode(decoded.picture);
  if (!encoded.refusal.empty()) return Refused("the image " + encoded.refusal);
  const std::string digits = std::to_string(width);
  return {DriveFileName(file_name, kSavedStemLimit, digits + ".GRA"), std::move(encoded.bytes), {}};
}

std::vector<std::uint8_t> ExportBlock(std::string_view file_name,
                                      std::span<const std::uint16_t> block,
                                      const PictureFilePalette& palette) {
  const PictureFormat* format = FormatOfPath(std::filesystem::path(file_name));
  // An extension that finds no format gives an empty result, with no error text.
  if (format == nullptr) return {};
  IndexedPicture picture = PictureOfBlock(block);
  picture.palette = palette;
  return format->encode(picture).bytes;
}

}  // namespace bittiler
