/*
 * Tells picture formats apart by content, decodes MAG and Pi files, and describes them as a text
 * line or a JSON object. Both descriptions and the validity test rest on FactsOf, which gathers
 * the header's facts and then decodes the whole picture, so they agree on what is valid. Whatever
 * FormatOf does not call MAG is read here as Pi, so callers settle the format first.
 */
#include "gra/pc98_pictures.h"

#include <algorithm>
#include <cstdio>

#include "formats/mag_codec.h"
#include "formats/pi_codec.h"
#include "gra/error.h"
#include "gra/info.h"
#include "platform/encoding.h"

namespace bittiler::gra {
namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// The facts of one file, each as a name and a JSON value, so the line and the object agree.
struct Fact {
  std::string name;
  std::string text;  // for the line
  std::string json;  // for the object
};

Fact Number(std::string name, long long value) {
  return {std::move(name), std::to_string(value), std::to_string(value)};
}

// Shift-JIS from the file, shown as UTF-8; a control character on the line becomes '?'.
Fact Text(std::string name, const std::string& shift_jis) {
  const std::string text = ShiftJisToUtf8(shift_jis);
  // The replacement works on a copy, so the JSON value still gets the text as converted. The cast
  // to unsigned char matters where char is signed: UTF-8 bytes from 0x80 up would be negative
  // there and pass for control characters.
  std::string shown = text;
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return {std::move(name), "\"" + shown + "\"", JsonString(text)};
}

// The line shows hexadecimal, the object decimal, because JSON has no hexadecimal numbers: 16 is
// 0x10 in one and 16 in the other.
Fact Byte(std::string name, unsigned value) {
  return {std::move(name), Hex(value), std::to_string(value)};
}

struct Facts {
  std::vector<Fact> facts;
  std::string fault;  // empty when the picture reads
};

Facts FactsOf(std::span<const std::uint8_t> bytes) {
  Facts result;
  auto& facts = result.facts;
  IndexedPicture picture;
  if (FormatOf(bytes) == PictureFormat::Mag) {
    facts.push_back(Text("format", "MAG"));
    MagHeader header;
    // An unreadable header ends the list early, with the format as the only fact and the reason in
    // the fault.
    if (!ReadMagHeader(bytes, header, result.fault)) return result;
    facts.push_back(Number("width", header.Width()));
    facts.push_back(Number("height", header.Height()));
    facts.push_back(Text("machine", header.text.machine));
    facts.push_back(Text("user", header.text.user));
    facts.push_back(Text("comment", header.text.comment));
    facts.push_back(Byte("machine_code", header.machine_code));
    facts.push_back(Byte("screen_mode", header.screen_mode));
    facts.push_back(Number("x0", header.x0));
    facts.push_back(Number("y0", header.y0));
    // The header can read well while the pixel data is broken, so the picture is decoded too. Only
    // the error text is wanted; the pixels are dropped.
    DecodeMag(bytes, picture, result.fault);
  } else {
    facts.push_back(Text("format", "Pi"));
    PiHeader header;
    if (!ReadPiHeader(bytes, header, result.fault)) return result;
    facts.push_back(Number("width", header.width));
    facts.push_back(Number("height", header.height));
    facts.push_back(Text("comment", header.comment));
    // Built from the whole range, so a zero byte does not end the text early.
    facts.push_back(Text("saver", std::string(header.saver.begin(), header.saver.end())));
    facts.push_back(Byte("mode", header.mode));
    facts.push_back(Number("aspect_n", header.aspect_n));
    facts.push_back(Number("aspect_m", header.aspect_m));
    facts.push_back(Text("palette", header.mode & kPiModeNoPalette ? "default" : "stored"));
    DecodePi(bytes, picture, result.fault);
  }
  return result;
}

}  // namespace

PictureFormat FormatOf(std::span<const std::uint8_t> bytes) {
  if (LooksLikeMag(bytes)) return PictureFormat::Mag;
  if (LooksLikePi(bytes)) return PictureFormat::Pi;
  // The size is tested first because std::equal reads eight bytes from the file whatever its
  // length.
  if (bytes.size() >= sizeof kPngSignature &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
    return PictureFormat::Png;
  }
  return PictureFormat::Gra;
}

const char* FormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Mag:
      return "MAG";
    case PictureFormat::Pi:
      return "Pi";
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Gra:
      // Leaves the switch for the return below it. With no default case, compilers can warn when a
      // new format is not handled here.
      break;
  }
  return ".GRA";
}

IndexedPicture ReadMagOrPi(std::span<const std::uint8_t> bytes) {
  IndexedPicture picture;
  std::string error;
  const bool mag = FormatOf(bytes) == PictureFormat::Mag;
  if (!(mag ? DecodeMag(bytes, picture, error) : DecodePi(bytes, picture, error))) {
    throw GraError(std::string("not a valid ") + (mag ? "MAG" : "Pi") + " file: " + error);
  }
  return picture;
}

std::string MagOrPiInfoLine(const std::string& name, std::span<const std::uint8_t> bytes) {
  const Facts facts = FactsOf(bytes);
  std::string line = name + ":";
  for (const Fact& fact : facts.facts) line += " " + fact.name + "=" + fact.text;
  line += " size=" + std::to_string(bytes.size());
  // The verdict closes the line, as in "a.mag: format="MAG" width=640 ... size=9000 valid"; a
  // broken file has its reason after "invalid:".
  return line + (facts.fault.empty() ? " valid" : " invalid: " + facts.fault);
}

std::string MagOrPiInfoJson(const std::string& name, std::span<const std::uint8_t> bytes) {
  const Facts facts = FactsOf(bytes);
  std::string json = "{\"file\": " + JsonString(name);
  for (const Fact& fact : facts.facts) json += ", \"" + fact.name + "\": " + fact.json;
  json += ", \"size\": " + std::to_string(bytes.size());
  json += std::string(", \"valid\": ") + (facts.fault.empty() ? "true" : "false");
  // The key is present for valid files too, as null, so a reader of the object need not test for
  // it.
  json += ", \"fault\": " + (facts.fault.empty() ? std::string("null") : JsonString(facts.fault));
  return json + "}";
}

bool MagOrPiIsValid(std::span<const std::uint8_t> bytes) {
  // Costs a full decode, since a good header alone does not make a file valid.
  return FactsOf(bytes).fault.empty();
}

}  // namespace bittiler::gra
