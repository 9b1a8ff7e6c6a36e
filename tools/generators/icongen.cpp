// bittiler-icongen SOURCE.txt OUT_DIR NAME SIZE...
//
// Draws the program's icon from the mascot's picture source: OUT_DIR/SIZExSIZE/apps/NAME.png
// for each SIZE, nearest-neighbour scaled. The mascot is drawn as the program shows it, Xored
// over the grey field (colour c shows as c XOR 8); where the field shows through, the icon is
// transparent.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/picture_source.h"
#include "platform/display.h"

namespace {

constexpr int kFieldColour = 8;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> IconRgba(const bittiler::assets::PictureSource& picture, int size) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The source pixel under the centre of the icon pixel.
      const int sx = (2 * x + 1) * picture.edge / (2 * size);
      const int sy = (2 * y + 1) * picture.edge / (2 * size);
      const int colour = picture.colours[static_cast<std::size_t>(sy) * picture.edge + sx];
      const std::uint16_t value = bittiler::kDefaultPalette[colour ^ kFieldColour];
      const auto level = [&](int shift) {
        return static_cast<std::uint8_t>(((value >> shift) & 15) * 17);
      };
      // The palette word is green, red, blue.
      rgba.insert(rgba.end(),
                  {level(4), level(8), level(0), static_cast<std::uint8_t>(colour == 0 ? 0 : 255)});
    }
  }
  return rgba;
}

void WritePng(const std::filesystem::path& path, int size, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  std::filesystem::create_directories(path.parent_path());
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(path.string() + ": " + image.message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: bittiler-icongen SOURCE.txt OUT_DIR NAME SIZE...\n");
    return 2;
  }
  try {
    const std::filesystem::path source = argv[1];
    const auto picture = bittiler::assets::ParsePictureSource(ReadText(source), source.string());
    for (int i = 4; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      WritePng(std::filesystem::path(argv[2]) / folder / "apps" / (std::string(argv[3]) + ".png"),
               size, IconRgba(picture, size));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bittiler-icongen: %s\n", error.what());
    return 1;
  }
  return 0;
}
