// One check per input surface, shared by the libFuzzer targets and the regression table: each
// takes arbitrary bytes and returns "" when the surface handled them soundly, else what went
// wrong. A check is a target once it has its line in targets.txt.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace bittiler::fuzz {

using Bytes = std::span<const std::uint8_t>;

// A picture file's bytes: the reader refuses exactly what the check refuses, and what it takes
// a save gives back byte for byte.
std::string CheckPictureReader(Bytes bytes);
// A picture file's bytes, read as the reader takes them: drawn the ways the editor draws a
// picture, whole and clipped, showing its pixels and never anything beyond its area.
std::string CheckPicturePaste(Bytes bytes);
// A PNG for from-png (the first byte chooses --nearest): refused with a message, or a picture of
// an editor size that its own picture file gives back unchanged.
std::string CheckPngImport(Bytes bytes);
// A PNG as the editor's reader takes a dropped one: refused, or a picture of an editor size
// and the size its header gives, in the 16 colours, that its block and its own PNG give back.
std::string CheckPngPicture(Bytes bytes);
// Script text: every line is a step, a comment or a line the runner names as unreadable, and
// every step holds values the runner can act on.
std::string CheckScript(Bytes bytes);
// A typed name: UTF-8 and Shift-JIS conversions hold together, and a name the save command
// accepts names a showable file in the current directory and nowhere else.
std::string CheckSaveName(Bytes bytes);
// A recovery copy: refused with a reason, or a picture of an editor size, a pen of the 16, and
// a record that reads back the same once written again.
std::string CheckRecoveryRecord(Bytes bytes);
// A palette file: refused with a reason, or 16 entries of 12 bits that write back to the same
// bytes.
std::string CheckPaletteFile(Bytes bytes);
// A MAG or Pi file: refused with a reason, or a picture of at most 640 x 400 in 16 colours that
// the writer of its format gives back unchanged.
std::string CheckMagReader(Bytes bytes);
std::string CheckPiReader(Bytes bytes);

}  // namespace bittiler::fuzz
