/*
 * Turns a picture drawn as text into its edge length and a flat list of colour numbers, in one
 * pass over the rows. The first row sets the edge and the later ones are held to it. Any fault
 * throws at once with its file and line, so a returned picture has exactly edge times edge
 * colours.
 */
#include "assets/picture_source.h"

namespace bittiler::assets {
namespace {

// '7' gives 7, 'A' 10 and 'F' 15; lower-case letters are refused with -1.
int ColourOf(char c) {
  if (c == '.') return 0;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void Fail(const std::string& file_name, int line, const std::string& message) {
  throw PictureSourceError(file_name + ":" + std::to_string(line) + ": " + message);
}

}  // namespace

PictureSource ParsePictureSource(std::string_view text, const std::string& file_name) {
  PictureSource picture;
  int line = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // On a last row without a newline find gives npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view row = text.substr(at, end - at);
    // Steps past the newline, so one that ends the text adds no empty row.
    at = end + 1;
    ++line;
    if (line == 1) {
      picture.edge = static_cast<int>(row.size());
      if (picture.edge != 16 && picture.edge != 32 && picture.edge != 64) {
        Fail(file_name, line,
             "a row of " + std::to_string(row.size()) +
                 " pixels; pictures are 16, 32 or 64 pixels square");
      }
    } else if (static_cast<int>(row.size()) != picture.edge) {
      Fail(file_name, line,
           "a row of " + std::to_string(row.size()) + " pixels after rows of " +
               std::to_string(picture.edge));
    }
    if (line > picture.edge) Fail(file_name, line, "more rows than the picture is wide");
    for (std::size_t column = 0; column < row.size(); ++column) {
      const int colour = ColourOf(row[column]);
      if (colour < 0) {
        Fail(file_name, line,
             "column " + std::to_string(column + 1) + ": '" + std::string(1, row[column]) +
                 "' is not 0-9, A-F or '.'");
      }
      picture.colours.push_back(static_cast<std::uint8_t>(colour));
    }
  }
  if (line == 0) Fail(file_name, 1, "no rows");
  if (line < picture.edge) {
    Fail(file_name, line,
         std::to_string(line) + " rows for a picture " + std::to_string(picture.edge) +
             " pixels wide");
  }
  return picture;
}

}  // namespace bittiler::assets
