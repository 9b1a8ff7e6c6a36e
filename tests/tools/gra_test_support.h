// Shared by the bittiler-gra tests: scratch folders, fixture pictures, PNGs made and read
// through libpng's simplified API (so the tool's own PNG code is not checking itself), and a
// way to run the built tool.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gra/conversion.h"
#include "gra/palette.h"

// Gives the tests one path from fixture to verdict: a scratch folder takes the input files, the
// tool runs there as a child process, and its output comes back as bytes, text or decoded RGB to
// compare with palette colours. The file and libpng helpers throw std::runtime_error when they
// fail, which GoogleTest reports as a failed test. The functions are inline because several test
// sources include this header. The variable declared here hands the test's own environment on to
// the child.
extern char** environ;

namespace bittiler::gra::testing {

namespace fs = std::filesystem;

// Owns one scratch folder for as long as the object lives. Everything inside goes with it, so
// results must be read before the object leaves scope.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "bittiler-gra-test.XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and path_ is set from
    // that buffer only afterwards. If it fails, the constructor throws and the destructor never
    // runs on an empty path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code error;
    // The error_code form drops a failed removal instead of throwing out of a destructor.
    fs::remove_all(path_, error);
  }
  // A copy would delete the folder while the other object still used it. Declaring these also
  // suppresses the implicit moves, so there is a single owner.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends up here, since writing to a stream that did not open leaves it in a
  // failed state.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // These iterators take raw characters without skipping white space, and an empty file gives an
  // empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every colour appears, in every bit position of a plane byte, and no row repeats another.
inline IndexedPicture AllColours(int side) {
  IndexedPicture picture{
      side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side), std::nullopt};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The mask keeps the colour within 0 to 15: x = 3, y = 5 gives 21 + 15 + 3 = 39, and 39 & 15
      // = 7. Without the product term, rows 16 apart would be equal, because 3 * 16 is a multiple
      // of 16.
      picture.pixels[static_cast<std::size_t>(y) * side + x] =
          static_cast<std::uint8_t>((x * 7 + y * 3 + (x * y) / 5) & 15);
    }
  }
  return picture;
}

// An 8-bit RGBA, RGB or grey PNG of the given pixels (four bytes each).
inline std::vector<std::uint8_t> MakePng(int width, int height,
                                         const std::vector<std::uint8_t>& rgba,
                                         png_uint_32 format = PNG_FORMAT_RGBA) {
  std::vector<std::uint8_t> converted;
  // One channel is grey, two grey with alpha, three RGB and four RGBA, so an even count means that
  // alpha is present.
  const int channels = PNG_IMAGE_PIXEL_CHANNELS(format);
  // Reads four bytes a step, so the length of rgba must be a multiple of four.
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    if (channels >= 3) {
      converted.insert(converted.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    } else {
      converted.push_back(rgba[i]);  // grey: the red sample stands for all three
    }
    if (channels % 2 == 0) converted.push_back(rgba[i + 3]);
  }
  png_image image{};
  // libpng checks the version field, so it has to be set before the structure is used.
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  // With no buffer this call only reports the size needed; the second call does the writing. A row
  // stride of 0 means that rows follow one another without padding.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, converted.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  std::vector<std::uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, converted.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  // The second call sets size to the bytes it really wrote, and the vector is cut to that.
  png.resize(size);
  return png;
}

// Yields the four-byte layout that MakePng takes, with each pixel opaque.
inline std::vector<std::uint8_t> RgbaOf(const IndexedPicture& picture) {
  std::vector<std::uint8_t> rgba;
  for (const std::uint8_t colour : picture.pixels) {
    const Rgb rgb = PaletteRgb(colour);
    rgba.insert(rgba.end(), {rgb.r, rgb.g, rgb.b, 0xFF});
  }
  return rgba;
}

// rgb holds three bytes a pixel, row after row without padding, so pixel (x, y) starts at (y *
// width + x) * 3.
struct DecodedPng {
  int width = 0, height = 0;
  png_uint_32 stored_format = 0;  // as the file holds it, before conversion
  std::vector<std::uint8_t> rgb;
};

inline DecodedPng ReadPngRgb(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw std::runtime_error(image.message);
  }
  DecodedPng decoded;
  // Saved first, because the next line overwrites the format found in the file with the one wanted
  // for the output.
  decoded.stored_format = image.format;
  image.format = PNG_FORMAT_RGB;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  // The size follows from image.format, so this must come after the switch to RGB: a 16 by 16
  // picture needs 768 bytes.
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  return decoded;
}

// A status of -1 means that the tool did not exit by itself, for example when a signal ended it,
// so a crash cannot pass for an exit status of 1.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// The built tool with these arguments, its output captured; the working folder is `directory`.
// Standard input is `input` when given.
inline ToolRun RunTool(const std::vector<std::string>& arguments, const fs::path& directory,
                       const fs::path& input = {}) {
  TempDir capture;  // outside `directory`, so the tool never sees the capture files
  const fs::path out_file = capture / "stdout", err_file = capture / "stderr";
  std::vector<std::string> words = {BITTILER_GRA_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here until the spawn.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  // The actions run in the order they were added. The opens above therefore resolve a relative
  // `input` from the test's own folder, while the program path is looked up after the change of
  // folder.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = 0;
  // Returns an error number, or 0 for success, instead of setting errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  ToolRun run;
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  // Read only after the wait, when the child has finished writing, and before `capture` removes
  // the files.
  const auto out = ReadBytes(out_file), err = ReadBytes(err_file);
  run.out.assign(out.begin(), out.end());
  run.err.assign(err.begin(), err.end());
  return run;
}

// The tool's output, a line an entry.
inline std::vector<std::string> Lines(const std::string& text) {
  // A final newline adds no empty entry, but a blank line within the text does: "a\n\nb\n" gives
  // three.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The names in a folder, sorted.
inline std::vector<std::string> FilesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // The order of directory iteration is unspecified. Dot files are listed too, so a leftover
  // temporary file shows up in a comparison.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace bittiler::gra::testing
