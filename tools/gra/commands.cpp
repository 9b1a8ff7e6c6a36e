/*
 * Carries out the commands of bittiler-gra. RunGra has the arguments parsed, answers help, version
 * and usage errors itself and passes the options to one Run function, whose result is the exit
 * status: 0, or 1 when some input or output failed. Commands that make one file from each input go
 * through ConvertEach, which names the output, guards against overwriting and writes what a
 * callback returns. Faults travel as GraError and become one line on err. A picture's palette
 * lives in a separate file beside its .GRA, so reading and writing pictures here usually involves
 * two files.
 */
#include "gra/commands.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "formats/mag_codec.h"
#include "formats/palette_file.h"
#include "formats/pi_codec.h"
#include "formats/picture_file.h"
#include "formats/picture_formats.h"
#include "gra/conversion.h"
#include "gra/error.h"
#include "gra/file_io.h"
#include "gra/info.h"
#include "gra/pc98_pictures.h"
#include "gra/planar.h"
#include "gra/png_io.h"
#include "gra/sheet.h"
#include "gra/slice.h"
#include "gra/standard_streams.h"
#include "gra/thumbnail.h"
#include "gra/tile.h"

#ifndef BITTILER_GRA_VERSION
// The build may define the version; this text stands in when it does not.
#define BITTILER_GRA_VERSION "(development build)"
#endif

namespace bittiler::gra {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargestMagOrPi = 4u << 20;      // a 640 x 400 one is well under 1 MiB
// Read only by slice. It is four times the limit above, since a sheet holds many pictures; 16u <<
// 20 is 16,777,216 bytes.
constexpr std::size_t kLargestSheetBytes = 16u << 20;  // a PNG of tiles, not one picture

// Prints one line and nothing more: the caller has to set its own status to 1 or return it.
void Report(std::ostream& err, const std::string& name, const std::string& message) {
  err << "bittiler-gra: " << TerminalText(name) << ": " << TerminalText(message) << '\n';
}

// Only the bare "-" counts. A file that really has that name can be reached as "./-", which
// compares unequal.
bool IsStandardStream(const fs::path& path) {
  return path == kStandardStream;
}

// The limit bounds how much is read. Callers that must tell "too long" from "just fits" pass their
// limit plus one and then look at the size they got.
std::vector<std::uint8_t> ReadSource(const fs::path& path, std::size_t limit) {
  return IsStandardStream(path) ? ReadStandardInput(limit) : ReadInput(path, limit);
}

// Meant to be called before the conversion, so that an unusable output is found before any work is
// done or a palette file is touched. Standard output has nothing to check.
void CheckTarget(const fs::path& path) {
  if (!IsStandardStream(path)) CheckOutput(path);
}

void WriteTarget(const fs::path& path, std::span<const std::uint8_t> bytes) {
  if (IsStandardStream(path)) {
    WriteStandardOutput(bytes);
  } else {
    WriteOutput(path, bytes);
  }
}

// Brings different spellings of a path to one form, so that "x/../a.GRA" and "a.GRA" compare
// equal. weakly_canonical is used because an output often does not exist yet; it resolves the part
// that does. If that fails, the absolute path has to do.
fs::path Identity(const fs::path& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? fs::absolute(path) : canonical;
}

// At most what the editor's reader of the format takes in; a PNG beyond it is no picture.
std::vector<std::uint8_t> ReadFormat(const fs::path& path, std::string_view format) {
  return ReadSource(path, FormatNamed(format)->largest_file);
}

// Returns the error instead of throwing it, so that the throw stands visibly at the place of the
// test.
GraError PngTooLarge() {
  return GraError(TooLargeRefusal(*FormatNamed("PNG")));
}

std::vector<std::uint8_t> ReadPng(const fs::path& path) {
  const std::size_t largest = FormatNamed("PNG")->largest_file;
  // One byte more than allowed is asked for: a file of exactly the limit passes, while a longer
  // one shows itself by the extra byte and is refused instead of being decoded cut short.
  auto bytes = ReadSource(path, largest + 1);
  if (bytes.size() > largest) throw PngTooLarge();
  return bytes;
}

std::size_t GraLargestFile() {
  return FormatNamed("GRA")->largest_file;
}

// MAG and Pi pictures of the largest size, and the longest .GRA, fit with room to spare.
std::vector<std::uint8_t> ReadMagOrPiSource(const fs::path& path) {
  auto bytes = ReadSource(path, kLargestMagOrPi + 1);
  // The text says 4 MiB by hand, so it follows kLargestMagOrPi only if both are edited.
  if (bytes.size() > kLargestMagOrPi) throw GraError("larger than 4 MiB, too large for a picture");
  return bytes;
}

// The palette file beside a .GRA, if there is one; a damaged one is refused.
std::optional<Palette> PaletteBesideFile(const fs::path& picture) {
  // Standard input has no name from which the palette file's could be made, so such a picture
  // counts as having no palette of its own.
  if (IsStandardStream(picture)) return std::nullopt;
  const fs::path name = PaletteFileName(picture.string());
  std::error_code error;
  // A failing lookup counts as no palette file; only one that is there but does not decode raises
  // an error.
  if (!fs::exists(name, error)) return std::nullopt;
  std::string fault;
  // The extra byte lets DecodePaletteFile see that a file is longer than a palette file should be.
  auto palette = DecodePaletteFile(ReadInput(name, kPaletteFileBytes + 1), fault);
  if (!palette) throw GraError("its palette file " + name.string() + " is refused: " + fault);
  return palette;
}

// As the editor saves it: the palette file beside a .GRA when the palette is not the default;
// otherwise an old one is removed, so that it cannot colour the new picture.
void WritePaletteBeside(const fs::path& picture, const std::optional<Palette>& palette) {
  const fs::path name = PaletteFileName(picture.string());
  // No palette and the default palette are treated alike: neither gets a file.
  if (palette && *palette != kDefaultPalette) {
    WriteOutput(name, EncodePaletteFile(*palette));
    return;
  }
  std::error_code error;
  // symlink_status looks at the name itself without following a link, so only a plain file is
  // removed, and a missing one is no fault. remove also returns false when it fails, which is
  // reported, since the old colours would then stick to the new picture.
  if (fs::is_regular_file(fs::symlink_status(name, error)) && !fs::remove(name, error)) {
    throw GraError("cannot remove the old palette file " + name.string());
  }
}

// Reads the picture and its palette file together; an empty palette afterwards means the default
// colours. A refused palette file fails the whole read, so the picture is not shown in wrong
// colours.
IndexedPicture ReadPictureFile(const fs::path& path) {
  IndexedPicture picture = ReadPicture(ReadFormat(path, "GRA"));
  picture.palette = PaletteBesideFile(path);
  return picture;
}

// Runs `convert` on every input, writing what it returns to the input's output path.
int ConvertEach(const Options& options, const char* extension, std::ostream& err,
                const std::function<std::vector<std::uint8_t>(const fs::path& input,
                                                              const fs::path& output)>& convert) {
  // The folder is made once, before any input is read. create_directories also returns false for a
  // folder that already exists, so its result is ignored and is_directory decides. Without the
  // folder every input would fail, hence one message and an early return.
  if (options.directory) {
    std::error_code error;
    fs::create_directories(*options.directory, error);
    if (!fs::is_directory(*options.directory, error)) {
      Report(err, *options.directory, "cannot create the folder");
      return 1;
    }
  }
  int status = 0;
  std::set<fs::path> written;
  for (const std::string& name : options.inputs) {
    const fs::path input(name);
    fs::path output;
    // The order of the tests matters: -o comes first, then standard input, which has no stem to
    // build a name from, then -d, and last the input's own folder. With ".png", pics/a.gra becomes
    // DIR/a.png under -d and pics/a.png without it.
    if (options.output) {
      output = *options.output;
    } else if (IsStandardStream(input)) {
      output = kStandardStream;
    } else if (options.directory) {
      output = fs::path(*options.directory) / (input.stem().string() + extension);
    } else {
      output = fs::path(input).replace_extension(extension);
    }
    try {
      // "-" is kept as it is; Identity would turn it into the path of a file called "-" in the
      // current folder.
      const fs::path identity = IsStandardStream(output) ? output : Identity(output);
      // Checked before anything is written, as the input would otherwise be lost.
      if (!IsStandardStream(input) && identity == Identity(input)) {
        throw GraError("the output would replace the input");
      }
      // Under -d two inputs can share a name: x/a.gra and y/a.gra both lead to DIR/a.png. The
      // second is refused so that it does not silently replace the first.
      if (written.contains(identity)) {
        throw GraError(output.string() + " was already written from an earlier input");
      }
      // Goes before convert because some callbacks write a palette file beside the output, which
      // should not happen for an output that cannot be written.
      CheckTarget(output);
      const auto bytes = convert(input, output);
      WriteTarget(output, bytes);
      // Recorded only after the write succeeded, so a failed input does not keep a later one from
      // using the same name.
      written.insert(identity);
    } catch (const GraError& error) {
      Report(err, name, error.what());
      // The loop goes on: one bad input costs the exit status but not the other conversions.
      status = 1;
    }
  }
  return status;
}

// Judged by the path alone, without opening the file, so a damaged .gra still reaches the sheet
// and gets its placeholder there.
bool IsPictureName(const fs::path& path) {
  return FormatOfPath(path) == FormatNamed("GRA");
}

// A folder's picture files sorted by name; a file stands for itself.
std::vector<fs::path> ExpandSheetInput(const std::string& name, std::ostream& err, int& status) {
  std::error_code error;
  // A name that is no folder is passed on even if nothing is there; LoadSheetEntry then reports it
  // and keeps a place for it in the sheet.
  if (!fs::is_directory(name, error)) return {fs::path(name)};
  std::vector<fs::path> files;
  // The iterator is advanced with an error code instead of throwing. A failure ends the loop, and
  // the test after it tells that apart from a normal end.
  for (fs::directory_iterator it(name, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from error, so that one entry whose kind cannot be found is skipped without
    // stopping the listing.
    std::error_code kind_error;
    if (IsPictureName(it->path()) && it->is_regular_file(kind_error)) files.push_back(it->path());
  }
  if (error) {
    Report(err, name, "cannot list the folder");
    status = 1;
    // The files found before the failure are dropped too, so the sheet does not pass off part of a
    // folder as the whole.
    return {};
  }
  // The order in which a folder lists its files is unspecified. Names compare by their bytes, so
  // "B.gra" comes before "a.gra".
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  if (files.empty()) {
    Report(err, name, "no .gra files in this folder");
    status = 1;
  }
  return files;
}

// A picture that cannot be shown gets a placeholder whose note says whether it could be read.
SheetEntry LoadSheetEntry(const fs::path& path, std::ostream& err, int& status) {
  // The note starts at the worst case and is improved after each step: "unreadable" until the
  // bytes are in, "invalid" until they decode, empty once all is well. An exception leaves it at
  // the step that failed.
  SheetEntry entry{path.filename().string(), std::nullopt, "unreadable"};
  try {
    const auto bytes = ReadFormat(path, "GRA");
    entry.note = "invalid";
    entry.picture = ReadPicture(bytes);
    entry.picture->palette = PaletteBesideFile(path);
    entry.note.clear();
  } catch (const GraError& error) {
    Report(err, path.string(), error.what());
    status = 1;
  }
  return entry;
}

// What to-mag, to-pi and planar take: a .GRA, a MAG or Pi picture, or an editor-sized PNG.
IndexedPicture ReadAnyPicture(const fs::path& path) {
  // The contents, not the file name, decide the format. Reading everything once under the larger
  // limit also means that standard input works, as nothing has to be read again.
  const auto bytes = ReadMagOrPiSource(path);
  switch (FormatOf(bytes)) {
    case PictureFormat::Mag:
    case PictureFormat::Pi:
      return ReadMagOrPi(bytes);
    case PictureFormat::Png:
      // The bytes were read under the MAG and Pi limit, so the PNG limit that ReadPng applies has
      // to be tested here separately.
      if (bytes.size() > FormatNamed("PNG")->largest_file) throw PngTooLarge();
      return PngToPicture(bytes, false).picture;
    case PictureFormat::Gra:
      break;
  }
  // Whatever was not recognised as another format is tried as a .GRA, so a foreign file fails in
  // ReadPicture. The span is cut to the length ReadFormat would have read, giving the same result
  // as ReadPictureFile.
  IndexedPicture picture =
      ReadPicture(std::span(bytes).first(std::min(bytes.size(), GraLargestFile())));
  picture.palette = PaletteBesideFile(path);
  return picture;
}

// The bytes a .GRA of the picture would take.
std::size_t GraBytes(const IndexedPicture& picture) {
  return kPictureHeaderBytes + ImageBlockSize(picture.width, picture.height);
}

// to-mag and to-pi: the picture written by `encode`, its size said beside the .GRA's.
int WriteEach(const Options& options, const char* extension, const char* format,
              std::ostream& standard_out, std::ostream& err,
              std::vector<std::uint8_t> (*encode)(const IndexedPicture&)) {
  // With -o -, standard output carries the picture's bytes, and a line of text among them would
  // spoil the file, so the lines go to err.
  std::ostream& out = options.output && IsStandardStream(*options.output) ? err : standard_out;
  return ConvertEach(options, extension, err, [&](const fs::path& input, const fs::path& output) {
    const IndexedPicture picture = ReadAnyPicture(input);
    auto bytes = encode(picture);
    out << input.string() << ": " << output.string() << ", " << bytes.size() << " bytes as "
        << format << ", " << GraBytes(picture) << " as a .GRA\n";
    return bytes;
  });
}

// WriteEach takes a plain function pointer with a single parameter; this wrapper and the next give
// the encoders exactly that type.
std::vector<std::uint8_t> EncodeMagFile(const IndexedPicture& picture) {
  return EncodeMag(picture);
}

std::vector<std::uint8_t> EncodePiFile(const IndexedPicture& picture) {
  return EncodePi(picture);
}

// The tile names' row and column numbers have as many digits as the largest needs, at least 2.
std::string Padded(int value, int largest) {
  // Padded(3, 12) is "03" and Padded(7, 120) is "007", so sorting by name is sorting by number.
  // The min keeps the unsigned subtraction from wrapping round should the value have more digits
  // than the largest.
  std::string text = std::to_string(value);
  const std::size_t digits = std::max<std::size_t>(2, std::to_string(largest).size());
  return std::string(digits - std::min(digits, text.size()), '0') + text;
}

}  // namespace

int RunInfo(const Options& options, std::ostream& out, std::ostream& err) {
  int status = 0;
  std::vector<std::string> objects;
  for (const std::string& name : options.inputs) {
    try {
      const auto bytes = ReadMagOrPiSource(name);
      if (const PictureFormat format = FormatOf(bytes);
          format == PictureFormat::Mag || format == PictureFormat::Pi) {
        // A damaged MAG or Pi file is still described; it only turns the exit status to 1.
        if (!MagOrPiIsValid(bytes)) status = 1;
        if (options.json) {
          objects.push_back(MagOrPiInfoJson(name, bytes));
        } else {
          out << MagOrPiInfoLine(name, bytes) << '\n';
        }
        continue;
      }
      // InspectPicture gets at most the longest .GRA's bytes, but also the full length of the
      // file, so that the length it is told is not that of the cut span.
      const auto read = std::span(bytes).first(std::min(bytes.size(), GraLargestFile()));
      std::error_code error;
      const std::uintmax_t size = IsStandardStream(name) ? 0 : fs::file_size(name, error);
      // Standard input has no file size, and file_size can fail; in both cases the number of bytes
      // read is used.
      PictureInfo info =
          InspectPicture(name, read, error || IsStandardStream(name) ? bytes.size() : size);
      if (info.fault != PictureFault::None) status = 1;
      // Caught here and not by the outer handler, so that a refused palette file becomes part of
      // the picture's own line and the rest of the description is still printed.
      try {
        info.palette = PaletteBesideFile(name);
      } catch (const GraError& refused) {
        info.palette_fault = refused.what();
        status = 1;
      }
      if (options.json) {
        objects.push_back(InfoJson(info));
      } else {
        out << InfoLine(info) << '\n';
      }
    } catch (const GraError& error) {
      Report(err, name, error.what());
      status = 1;
    }
  }
  // The objects are gathered first, so the array is well formed whatever failed on the way; an
  // input that could not be read has no object. Two give "[", one object a line with a comma
  // between, and "]"; none give "[]".
  if (options.json) {
    out << '[';
    for (std::size_t i = 0; i < objects.size(); ++i) out << (i ? ",\n " : "\n ") << objects[i];
    out << (objects.empty() ? "]\n" : "\n]\n");
  }
  return status;
}

// The picture goes out through WriteTarget inside ConvertEach, even to standard output, so the out
// stream is not needed.
int RunToPng(const Options& options, std::ostream&, std::ostream& err) {
  return ConvertEach(options, ".png", err, [&](const fs::path& input, const fs::path&) {
    return PictureToPng(ReadPictureFile(input), options.scale);
  });
}

int RunFromPng(const Options& options, std::ostream& standard_out, std::ostream& err) {
  // A picture going to standard output leaves no room there for the counts.
  std::ostream& out = options.output && IsStandardStream(*options.output) ? err : standard_out;
  return ConvertEach(options, ".GRA", err, [&](const fs::path& input, const fs::path& output) {
    const DecodedPicture converted = PngToPicture(ReadPng(input), options.nearest);
    auto bytes = EncodePicture(converted.picture);
    if (IsStandardStream(output)) {
      // Without its palette file the picture would be shown in the default colours, so it is
      // refused instead of being written incomplete.
      if (converted.picture.palette) {
        throw GraError(
            "its colours need a palette file, which standard output cannot carry "
            "(--nearest maps them to the default palette)");
      }
    } else {
      // Runs before ConvertEach writes the picture: if the palette file cannot be written or an
      // old one removed, the exception keeps the picture from being written without it.
      WritePaletteBeside(output, converted.picture.palette);
    }
    if (options.nearest) {
      out << TerminalText(input.string()) << ": " << converted.moved << " pixel"
          << (converted.moved == 1 ? "" : "s") << " moved to the nearest colour\n";
    }
    return bytes;
  });
}

int RunSheet(const Options& options, std::ostream&, std::ostream& err) {
  try {
    // Tested before the inputs are loaded, so an unusable output costs no reading.
    CheckTarget(*options.output);
  } catch (const GraError& error) {
    Report(err, *options.output, error.what());
    return 1;
  }
  int status = 0;
  std::vector<SheetEntry> entries;
  for (const std::string& name : options.inputs) {
    for (const fs::path& path : ExpandSheetInput(name, err, status)) {
      entries.push_back(LoadSheetEntry(path, err, status));
    }
  }
  // Happens only when every input was a folder that was empty or could not be listed, and each of
  // those has been reported already.
  if (entries.empty()) return 1;
  try {
    const RgbImage sheet = ComposeSheet(entries, options.scale, options.columns);
    WriteTarget(*options.output, EncodeRgbPng(sheet.width, sheet.height, sheet.rgb));
  } catch (const GraError& error) {
    Report(err, *options.output, error.what());
    return 1;
  }
  // The sheet is written even if some pictures failed; their placeholders are in it, and the
  // status of 1 tells of them.
  return status;
}

int RunThumbnail(const Options& options, std::ostream&, std::ostream& err) {
  const std::string& input = options.inputs.front();
  try {
    // The same guard as in ConvertEach, which is not used here because the output's name is given
    // outright. With a standard stream on either side there are no two files to compare.
    if (!IsStandardStream(input) && !IsStandardStream(*options.output) &&
        Identity(*options.output) == Identity(input)) {
      throw GraError("the output would replace the input");
    }
    CheckTarget(*options.output);
    WriteTarget(*options.output, ThumbnailPng(ReadPictureFile(input), options.thumbnail_size));
  } catch (const GraError& error) {
    Report(err, input, error.what());
    return 1;
  }
  return 0;
}

int RunTile(const Options& options, std::ostream&, std::ostream& err) {
  // CheckTogether demands -o for tile, so the extension is never used to form a name. A 32 pixel
  // picture at 3x3 and scale 2 comes out 192 pixels wide.
  return ConvertEach(options, ".png", err, [&](const fs::path& input, const fs::path&) {
    return TiledPng(ReadPictureFile(input), options.repeat_columns, options.repeat_rows,
                    options.scale);
  });
}

int RunToMag(const Options& options, std::ostream& out, std::ostream& err) {
  return WriteEach(options, ".mag", "MAG", out, err, EncodeMagFile);
}

int RunToPi(const Options& options, std::ostream& out, std::ostream& err) {
  return WriteEach(options, ".pi", "Pi", out, err, EncodePiFile);
}

int RunFromMag(const Options& options, std::ostream&, std::ostream& err) {
  return ConvertEach(options, ".GRA", err, [&](const fs::path& input, const fs::path& output) {
    const auto bytes = ReadMagOrPiSource(input);
    const PictureFormat format = FormatOf(bytes);
    // The contents decide, so a .GRA or PNG that merely carries the name .mag is refused here.
    if (format != PictureFormat::Mag && format != PictureFormat::Pi) {
      throw GraError("not a MAG or Pi file");
    }
    IndexedPicture picture = ReadMagOrPi(bytes);
    // Both tests are needed: 32x16 has an allowed width but is not square, and 48x48 is square but
    // not an allowed size.
    if (picture.width != picture.height || !IsEditorSide(picture.width)) {
      throw GraError("is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                     " pixels; a picture is 16x16, 32x32 or 64x64 (slice cuts it into tiles)");
    }
    WritePaletteBeside(output, picture.palette);
    return EncodePicture(picture);
  });
}

int RunSlice(const Options& options, std::ostream& out, std::ostream& err) {
  const fs::path input(options.inputs.front());
  const fs::path directory(*options.output);
  IndexedPicture picture;
  try {
    // Read under the larger limit, as only the contents tell whether it is a PNG sheet.
    const auto bytes = ReadSource(input, kLargestSheetBytes + 1);
    if (bytes.size() > kLargestSheetBytes) throw GraError("larger than 16 MiB, too large to slice");
    const PictureFormat format = FormatOf(bytes);
    if (format == PictureFormat::Png) {
      SlicedPng png = ReadSlicedPng(bytes, options.nearest);
      if (png.moved > 0) {
        out << input.string() << ": " << png.colours << " colours; " << png.moved << " pixel"
            << (png.moved == 1 ? "" : "s") << " moved to the nearest default colour\n";
      }
      picture = std::move(png.picture);
    } else {
      // Reads the file again from the start, now under the 4 MiB limit and with the palette file
      // beside a .GRA.
      picture = ReadAnyPicture(input);
    }
    std::error_code error;
    // The folder is made only after the picture was accepted, so a refused input leaves no empty
    // folder behind.
    fs::create_directories(directory, error);
    if (!fs::is_directory(directory, error))
      throw GraError("cannot create the folder " + directory.string());
  } catch (const GraError& error) {
    Report(err, input.string(), error.what());
    return 1;
  }

  const SliceChoice choice{options.tile_size, options.keep_blank, options.dedupe};
  const auto tiles = SlicePicture(picture, choice);
  // Counts on the last tile being the bottom right one, with blank and repeated tiles in the list
  // as well. Rows and columns count from 0: a 100x40 picture in tiles of 32 ends at row 1, column
  // 3, and is summed up as 4x2.
  const int last_row = tiles.empty() ? 0 : tiles.back().row;
  const int last_column = tiles.empty() ? 0 : tiles.back().column;
  // Used for a tile's own name and for the one it repeats, so the name printed after "repeats" is
  // that of the file written earlier.
  const auto name = [&](int row, int column) {
    return input.stem().string() + "_r" + Padded(row, last_row) + "_c" +
           Padded(column, last_column);
  };
  int written = 0, blank = 0, repeats = 0, flipped = 0;
  for (const SlicedTile& tile : tiles) {
    const std::string tile_name = name(tile.row, tile.column);
    switch (tile.kind) {
      case SlicedTile::Kind::Kept:
        try {
          const fs::path file = directory / (tile_name + ".GRA");
          // The palette goes first, as in RunFromMag, so a tile is not written when its palette
          // file fails.
          WritePaletteBeside(file, tile.picture.palette);
          WriteOutput(file, EncodePicture(tile.picture));
        } catch (const GraError& error) {
          Report(err, input.string(), error.what());
          // Unlike ConvertEach, the first failed write ends the run: tiles already written stay,
          // and no summary is printed.
          return 1;
        }
        out << tile_name << ".GRA written\n";
        ++written;
        break;
      case SlicedTile::Kind::Blank:
        // int{} makes the stream print a number; a byte type would come out as a character.
        out << tile_name << " blank, colour " << int{tile.blank_colour} << "\n";
        ++blank;
        break;
      case SlicedTile::Kind::Repeat:
        out << tile_name << " repeats " << name(tile.kept_row, tile.kept_column) << ".GRA";
        if (tile.flip != TileFlip::None) {
          out << " flipped " << FlipName(tile.flip);
          // Flipped tiles are counted among the repeats too, which is why the summary gives them
          // in brackets.
          ++flipped;
        }
        out << "\n";
        ++repeats;
        break;
    }
  }
  out << input.string() << ": " << last_column + 1 << "x" << last_row + 1 << " tiles of "
      << options.tile_size << ": " << written << " written, " << blank << " blank left out, "
      << repeats << " repeats (" << flipped << " flipped)\n";
  return 0;
}

int RunPlanar(const Options& options, std::ostream&, std::ostream& err) {
  const std::string& input = options.inputs.front();
  const fs::path output(*options.output);
  try {
    if (!IsStandardStream(input) && !IsStandardStream(output) &&
        Identity(output) == Identity(input)) {
      throw GraError("the output would replace the input");
    }
    const Planes planes = PlanesOf(ReadAnyPicture(input), options.mask);
    // The arrays are named after the output, so "gfx/hero.h" passes "hero" to IdentifierOf.
    // Standard output has no name and gets "picture".
    const std::string name =
        IdentifierOf(IsStandardStream(output) ? "picture" : output.stem().string());
    std::vector<std::uint8_t> bytes;
    if (*options.layout == PlanarLayout::Bin) {
      bytes = PlanarBytes(planes);
    } else {
      const std::string text =
          *options.layout == PlanarLayout::C ? PlanarC(planes, name) : PlanarAsm(planes, name);
      // The text is turned into bytes so that all three layouts leave through the same
      // WriteTarget.
      bytes.assign(text.begin(), text.end());
    }
    WriteTarget(output, bytes);
  } catch (const GraError& error) {
    Report(err, input, error.what());
    return 1;
  }
  return 0;
}

// The result is the process's exit status. Help and version go to out with 0, while a usage error
// goes to err with 2, which keeps it apart from the 1 of a failed input.
int RunGra(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = ParseArguments(arguments);
  switch (parsed.outcome) {
    case ParsedArguments::Outcome::Help:
      out << HelpText(parsed.topic);
      return 0;
    case ParsedArguments::Outcome::Version:
      out << "bittiler-gra " << BITTILER_GRA_VERSION << '\n';
      return 0;
    case ParsedArguments::Outcome::UsageError:
      err << "bittiler-gra: " << TerminalText(parsed.problem) << '\n'
          << UsageLine(parsed.topic) << '\n';
      return 2;
    case ParsedArguments::Outcome::Run:
      break;
  }
  switch (parsed.options.command) {
    case Command::Info:
      return RunInfo(parsed.options, out, err);
    case Command::ToPng:
      return RunToPng(parsed.options, out, err);
    case Command::FromPng:
      return RunFromPng(parsed.options, out, err);
    case Command::Sheet:
      return RunSheet(parsed.options, out, err);
    case Command::Thumbnail:
      return RunThumbnail(parsed.options, out, err);
    case Command::Tile:
      return RunTile(parsed.options, out, err);
    case Command::ToMag:
      return RunToMag(parsed.options, out, err);
    case Command::ToPi:
      return RunToPi(parsed.options, out, err);
    case Command::FromMag:
      return RunFromMag(parsed.options, out, err);
    case Command::Slice:
      return RunSlice(parsed.options, out, err);
    case Command::Planar:
      return RunPlanar(parsed.options, out, err);
  }
  // Reached only if the command is none of the enumerators; it counts as a usage error.
  return 2;
}

}  // namespace bittiler::gra
