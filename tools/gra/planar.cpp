/*
 * Splits an indexed picture into one-bit planes, an optional mask and a palette of 4-bit levels,
 * and writes the result as raw bytes, C text or assembler text. PlanesOf comes first; the three
 * writers only read the Planes it returns. The two text writers walk the same list from Parts,
 * whose order is also that of the raw bytes: planes, mask, palette. IdentifierOf turns a file's
 * stem into a name prefix those two can use.
 */
#include "gra/planar.h"

#include <cstdio>

#include "platform/display.h"

namespace bittiler::gra {
namespace {

constexpr const char* kPlaneNames[] = {"blue", "red", "green", "intensity"};
constexpr int kBytesPerLine = 12;  // of the C and assembler text

// Points at bytes it does not own: the Planes and the palette vector must outlive the list.
struct NamedBytes {
  std::string name;
  const std::vector<std::uint8_t>* bytes;
};

std::vector<NamedBytes> Parts(const Planes& planes, const std::vector<std::uint8_t>& palette) {
  std::vector<NamedBytes> parts;
  for (int plane = 0; plane < 4; ++plane)
    parts.push_back({kPlaneNames[plane], &planes.planes[plane]});
  // An empty mask means none was asked for, and the block is then left out altogether.
  if (!planes.mask.empty()) parts.push_back({"mask", &planes.mask});
  parts.push_back({"palette", &palette});
  return parts;
}

std::string Formatted(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

Planes PlanesOf(const IndexedPicture& picture, bool with_mask) {
  Planes planes;
  planes.width = picture.width;
  planes.height = picture.height;
  // Rounds up to whole bytes: 16 pixels take 2 bytes, 17 take 3.
  planes.line_bytes = (picture.width + 7) / 8;
  const std::size_t bytes = static_cast<std::size_t>(planes.line_bytes) * picture.height;
  // The planes must start at zero, because the loop below only sets bits. The unused bits at the
  // end of a line therefore stay 0.
  for (auto& plane : planes.planes) plane.assign(bytes, 0);
  if (with_mask) planes.mask.assign(bytes, 0);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t colour = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      const std::size_t at = static_cast<std::size_t>(y) * planes.line_bytes + x / 8;
      // Pixel 10 lands in byte 1 of its line, with bit 0x80 >> 2 = 0x20.
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      for (int plane = 0; plane < 4; ++plane) {
        // Colour 5 is binary 0101, so it sets the bit in planes 0 and 2, blue and green. Bits
        // above the fourth are ignored.
        if (colour & (1 << plane)) planes.planes[plane][at] |= bit;
      }
      if (with_mask && colour == 0) planes.mask[at] |= bit;
    }
  }
  // A picture without a palette of its own is in the default colours, so the palette block is
  // filled either way.
  const auto& palette = picture.palette ? *picture.palette : kDefaultPalette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // The word holds green, red and blue from the top down: 0x0F3 becomes the bytes 0, 15, 3.
    planes.palette[3 * i] = static_cast<std::uint8_t>((palette[i] >> 8) & 15);
    planes.palette[3 * i + 1] = static_cast<std::uint8_t>((palette[i] >> 4) & 15);
    planes.palette[3 * i + 2] = static_cast<std::uint8_t>(palette[i] & 15);
  }
  return planes;
}

std::vector<std::uint8_t> PlanarBytes(const Planes& planes) {
  std::vector<std::uint8_t> out;
  for (const auto& plane : planes.planes) out.insert(out.end(), plane.begin(), plane.end());
  out.insert(out.end(), planes.mask.begin(), planes.mask.end());
  out.insert(out.end(), planes.palette.begin(), planes.palette.end());
  return out;
}

std::string PlanarC(const Planes& planes, const std::string& name) {
  // Parts lists vectors, while the palette is an array, hence the copy. It has to live until the
  // loop over the parts is done, since the list points into it.
  const std::vector<std::uint8_t> palette(planes.palette.begin(), planes.palette.end());
  std::string text = "/* " + std::to_string(planes.width) + " x " + std::to_string(planes.height) +
                     " pixels as the PC-98's graphics planes, written by bittiler-gra. Each\n"
                     "   plane is " +
                     std::to_string(planes.line_bytes) +
                     " bytes a line, the leftmost pixel in the high bit. */\n";
  text += "#define " + name + "_WIDTH " + std::to_string(planes.width) + "\n";
  text += "#define " + name + "_HEIGHT " + std::to_string(planes.height) + "\n";
  text += "#define " + name + "_LINE_BYTES " + std::to_string(planes.line_bytes) + "\n\n";
  for (const NamedBytes& part : Parts(planes, palette)) {
    if (part.name == "mask") text += "/* A bit set where colour 0 lets the screen show. */\n";
    if (part.name == "palette") {
      text += "/* 16 entries of green, red, blue (0-15), for ports 0xAA, 0xAC, 0xAE. */\n";
    }
    text += "static const unsigned char " + name + "_" + part.name + "[" +
            std::to_string(part.bytes->size()) + "] = {";
    for (std::size_t i = 0; i < part.bytes->size(); ++i) {
      // Also true for the first byte, so the data starts on a line below the opening brace.
      text += i % kBytesPerLine == 0 ? "\n    " : " ";
      text += Formatted("0x%02X", (*part.bytes)[i]);
      // No comma follows the last byte.
      if (i + 1 < part.bytes->size()) text += ",";
    }
    text += "\n};\n";
  }
  return text;
}

std::string PlanarAsm(const Planes& planes, const std::string& name) {
  const std::vector<std::uint8_t> palette(planes.palette.begin(), planes.palette.end());
  std::string text = "; " + std::to_string(planes.width) + " x " + std::to_string(planes.height) +
                     " pixels as the PC-98's graphics planes, written by bittiler-gra.\n"
                     "; Each plane is " +
                     std::to_string(planes.line_bytes) +
                     " bytes a line, the leftmost pixel in the high bit.\n";
  text += name + "_WIDTH equ " + std::to_string(planes.width) + "\n";
  text += name + "_HEIGHT equ " + std::to_string(planes.height) + "\n";
  text += name + "_LINE_BYTES equ " + std::to_string(planes.line_bytes) + "\n";
  for (const NamedBytes& part : Parts(planes, palette)) {
    text += "\n";
    if (part.name == "mask") text += "; A bit set where colour 0 lets the screen show.\n";
    if (part.name == "palette") {
      text += "; 16 entries of green, red, blue (0-15), for ports 0AAh, 0ACh, 0AEh.\n";
    }
    for (std::size_t i = 0; i < part.bytes->size(); ++i) {
      if (i % kBytesPerLine == 0) {
        // Only the first line carries the label. Each further line opens with its own db, so
        // commas stand just between the bytes of one line.
        text += i == 0 ? name + "_" + part.name + " db " : "\n    db ";
      } else {
        text += ",";
      }
      // The leading 0 is needed because an assembler takes a number starting with a letter for a
      // name: 255 is written 0FFh.
      text += Formatted("0%02Xh", (*part.bytes)[i]);
    }
    text += "\n";
  }
  return text;
}

std::string IdentifierOf(const std::string& stem) {
  std::string name;
  for (const char c : stem) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    // Works byte by byte, so a UTF-8 character of three bytes becomes three underscores.
    name += letter || digit ? c : '_';
  }
  // "98logo" becomes "_98logo" and an empty stem becomes "_", since an identifier needs a first
  // character that is no digit.
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) name.insert(name.begin(), '_');
  return name;
}

}  // namespace bittiler::gra
