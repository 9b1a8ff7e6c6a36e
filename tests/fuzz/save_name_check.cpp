/*
 * Feeds one block of fuzz bytes, taken as a text, to the encoding, drive path and file name
 * helpers. Every input goes through the conversions first; a non-empty text that AcceptableName
 * takes is then followed to the file it would be saved as. Each check returns an empty string when
 * it finds nothing, otherwise the first failure in words.
 */
#include <string_view>

#include "files/file_commands.h"
#include "fuzz/fuzz_checks.h"
#include "platform/drives.h"
#include "platform/encoding.h"
#include "platform/util_files.h"

namespace bittiler::fuzz {
namespace {

const std::filesystem::path kFolder = "/home/someone/pictures";

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3, code = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1F;
    } else if (lead >= 0x80) {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms and surrogates are refused here: E0 80 80 decodes to 0, under 0x800, and ED
    // A0 80 to 0xD800. Two bytes need no minimum, because the leads C0 and C1 were turned away
    // above.
    const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string CheckConversions(std::string_view text) {
  const std::string sjis = Utf8ToShiftJis(text);
  if (ShiftJisLength(text) != static_cast<int>(sjis.size()))
    return "the Shift-JIS length is not the converted length";
  const std::string back = ShiftJisToUtf8(sjis);
  if (!ValidUtf8(back)) return "Shift-JIS from UTF-8 converts back to broken UTF-8";
  // Compares the two Shift-JIS forms, not back with text: the first conversion may lose
  // characters, but the second must lose nothing more.
  if (Utf8ToShiftJis(back) != sjis) return "a converted text does not convert the same again";
  if (!ValidUtf8(ShiftJisToUtf8(text))) return "arbitrary Shift-JIS converts to broken UTF-8";
  if (text.size() >= 2) {
    // The first two bytes as one code, high byte first: 88 9F becomes 0x889F. A JIS result of 0 is
    // not converted back.
    const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(text[0]) << 8 |
                                                 static_cast<unsigned char>(text[1]));
    const std::uint16_t jis = ShiftJisToJis(code);
    if (jis != 0 && JisToShiftJis(jis) != code) return "Shift-JIS to JIS does not come back";
  }
  return "";
}

// A name the save command takes is saved as NAME + size digits + ".GRA" in the current folder.
std::string CheckAcceptedName(const std::string& name) {
  if (ShiftJisLength(name) > 6) return "a name longer than 6 bytes was accepted";
  const std::string file = name + "16.GRA";
  // A static initializer runs once per process: the drives are set up at the first accepted name,
  // and later calls rely on the current folder staying the same.
  static const bool reset = (drives::Reset(kFolder), true);
  (void)reset;
  const std::filesystem::path host = drives::ToHostPath(file);
  if (host.parent_path() != kFolder || host.filename() != file)
    return "an accepted name saves outside the current folder or under another name";
  if (!Util::ShowableName(file)) return "an accepted name saves a file the selector cannot show";
  if (!Util::MatchesPattern(file, "*.GRA")) return "an accepted name is not listed as a picture";
  if (file[0] == '.') return "an accepted name saves a hidden file";
  return "";
}

}  // namespace

std::string CheckSaveName(Bytes bytes) {
  const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (std::string failure = CheckConversions(text); !failure.empty()) return failure;
  if (!text.empty() && AcceptableName(text)) return CheckAcceptedName(text);
  return "";
}

}  // namespace bittiler::fuzz
