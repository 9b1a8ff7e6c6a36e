/*
 * Turns 16 colours into a 56-byte palette file and back, and names, loads, looks for and saves
 * that file beside a picture. The three calls that touch the disk take their file name from
 * PaletteFileName, so they agree on which file is meant. Decoding checks the bytes from the front
 * and reports the first mismatch as text. A missing file stands for the default palette: saving
 * that palette deletes an old file, and loading then finds none and keeps the default.
 */
#include "formats/palette_file.h"

#include <algorithm>
#include <system_error>

#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

// Listed as single characters, not as a string literal, so that sizeof gives 6 with no closing
// zero counted.
constexpr std::uint8_t kMark[] = {'B', 'T', 'P', 'A', 'L', 0x1A};
constexpr std::size_t kMarkBytes = sizeof kMark;
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 8;
constexpr int kLevels = 16;

int Level(std::uint16_t entry, int shift) {
  return (entry >> shift) & 0x0F;
}

}  // namespace

// Entry 0x5FA becomes the bytes 05 0F 0A, highest digit first; 8 header bytes and 16 x 3 levels
// make the 56 that decoding demands.
std::vector<std::uint8_t> EncodePaletteFile(const Palette& palette) {
  std::vector<std::uint8_t> bytes(std::begin(kMark), std::end(kMark));
  bytes.push_back(kVersion);
  bytes.push_back(static_cast<std::uint8_t>(kPaletteSize));
  for (const std::uint16_t entry : palette) {
    for (const int shift : {8, 4, 0})
      bytes.push_back(static_cast<std::uint8_t>(Level(entry, shift)));
  }
  return bytes;
}

std::optional<Palette> DecodePaletteFile(std::span<const std::uint8_t> bytes, std::string& fault) {
  if (bytes.size() < kMarkBytes || !std::equal(std::begin(kMark), std::end(kMark), bytes.begin())) {
    fault = "not a palette file (no BTPAL mark)";
    return std::nullopt;
  }
  // Must come before bytes[6] and bytes[7] are read, as the exact size check below must come
  // before the entries, whose last byte is at 8 + 47 = 55.
  if (bytes.size() < kHeaderBytes) {
    fault = "shorter than the 8-byte header";
    return std::nullopt;
  }
  if (bytes[6] != kVersion) {
    fault = "version " + std::to_string(bytes[6]) + "; only version 1 is known";
    return std::nullopt;
  }
  if (bytes[7] != kPaletteSize) {
    fault = std::to_string(bytes[7]) + " entries; a palette has 16";
    return std::nullopt;
  }
  if (bytes.size() != kPaletteFileBytes) {
    fault = std::to_string(bytes.size()) + " bytes; a palette file is 56";
    return std::nullopt;
  }
  Palette palette{};
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    std::uint16_t value = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const std::uint8_t level =
          bytes[kHeaderBytes + static_cast<std::size_t>(entry * 3 + channel)];
      // A level of 16 or more would spill into the channel before it: levels 5, 15 and 10 build
      // 0x5, 0x5F and 0x5FA, four bits each.
      if (level >= kLevels) {
        fault = "entry " + std::to_string(entry) + " has level " + std::to_string(level) +
                "; levels are 0-15";
        return std::nullopt;
      }
      value = static_cast<std::uint16_t>(value << 4 | level);
    }
    palette[static_cast<std::size_t>(entry)] = value;
  }
  return palette;
}

std::string PaletteFileName(const std::string& picture_name) {
  const std::size_t slash = picture_name.find_last_of("\\:/");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = picture_name.rfind('.');
  // The dot counts only in the last part of the path: A:\PICS.OLD\CAT has no extension and becomes
  // A:\PICS.OLD\CAT.PAL, not A:\PICS.PAL.
  const bool has_extension = dot != std::string::npos && dot >= start;
  const std::string stem = has_extension ? picture_name.substr(0, dot) : picture_name;
  const std::string extension = has_extension ? picture_name.substr(dot + 1) : "";
  // The host keeps case: a lower-case picture name gets a lower-case palette name beside it.
  const bool lower = !extension.empty() &&
                     extension.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
  return stem + (lower ? ".pal" : ".PAL");
}

PaletteBeside LoadPaletteBeside(const std::string& picture_name) {
  PaletteBeside beside;
  const std::string name = PaletteFileName(picture_name);
  std::vector<std::uint8_t> bytes;
  try {
    const auto path = drives::ToHostPath(name);
    TheHost().NoteFileOperation("read", path.string());
    // One byte more than a whole file tells a long file from a whole one.
    bytes = disk_files::ReadFile(path, kPaletteFileBytes + 1);
  } catch (const RunTimeError& error) {
    // Only a missing file leaves Kind::None. After another error a palette may well be there, so
    // the caller is told of damage and why, with the default palette still in place.
    if (error.code() == ErrorCode::FileNotFound) return beside;
    beside.kind = PaletteBeside::Kind::Damaged;
    beside.fault = "cannot be read (" + EnglishDescription(error) + ")";
    return beside;
  }
  const std::optional<Palette> palette = DecodePaletteFile(bytes, beside.fault);
  if (!palette) {
    beside.kind = PaletteBeside::Kind::Damaged;
    return beside;
  }
  beside.kind = PaletteBeside::Kind::Read;
  beside.palette = *palette;
  return beside;
}

bool PaletteFileBeside(const std::string& picture_name) {
  std::error_code ignored;
  try {
    // With the error_code argument a failed lookup gives false instead of a filesystem exception.
    return std::filesystem::exists(drives::ToHostPath(PaletteFileName(picture_name)), ignored);
  } catch (const RunTimeError&) {
    return false;
  }
}

void SavePaletteBeside(const std::string& picture_name, const Palette& palette) {
  const std::string name = PaletteFileName(picture_name);
  const auto path = drives::ToHostPath(name);
  // Into the folder the picture went to, even if its name now leads elsewhere.
  const int folder = drives::KeptFolderOf(path);
  try {
    if (palette == kDefaultPalette) {
      if (!disk_files::Exists(path, folder)) return;
      TheHost().NoteFileOperation("delete", path.string());
      disk_files::DeleteFile(path, folder);
      TheHost().KeepFile(path.string());
      return;
    }
    TheHost().NoteFileOperation("write", path.string());
    disk_files::WriteFileReplacing(path, EncodePaletteFile(palette), folder);
    // In the browser the palette is kept in its storage with the picture.
    TheHost().KeepFile(path.string());
  } catch (RunTimeError& error) {
    // The error is caught by reference, so the subject set here travels on with the bare throw.
    error.SetSubject({"save", path, drives::FullDosPath(name)});
    throw;
  }
}

}  // namespace bittiler
