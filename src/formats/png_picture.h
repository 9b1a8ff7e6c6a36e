// A PNG as a picture of the editor, the kind bittiler-gra from-png takes: 16, 32 or 64 pixels
// square, every pixel one of the 16 default colours (or the nearest, where asked), a fully
// transparent pixel colour 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/picture_colours.h"

namespace bittiler {

struct PngPicture {
  int side = 0;
  PictureColours pixels;
};

// False with the reason in `error` ("not a PNG file", "is 17x16 pixels; ...", "pixel (3, 0) is
// #123456, not one of the 16 colours").
bool DecodePngPicture(std::span<const std::uint8_t> png, ColourMatch match, PngPicture& picture,
                      std::string& error);

// The PNG file `name` (a DOS path) into an image block buffer, as LoadPicture reads a picture
// file: file errors as the file services give them, a PNG that is not a picture as error 54
// with its reason.
void LoadPngPicture(const std::string& name, std::span<std::uint16_t> buffer);

}  // namespace bittiler
