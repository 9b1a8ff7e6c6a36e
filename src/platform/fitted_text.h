// Texts cut to the text cells of their field. Host paths are long (drive A: is the root of the
// file system), and a text longer than its field would wrap onto the canvas and stay there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bittiler {

// Marks where a text was cut: a character the Shift-JIS text layer shows, two cells wide.
inline constexpr std::string_view kCutMark = "…";

// `path` whole when it fits in `cells` text cells; else shortened from the left, keeping the
// drive, the file name and as many folders before it as fit, the cut marked:
// "A:\…\pictures\CAT16.GRA". A name too long by itself keeps its end: "…ame16.GRA".
std::string ShortenFromLeft(std::string_view path, int cells);

// `text` broken into rows of at most `cells` text cells, never inside a character: after a blank
// or before "(" where the row has one (so "(ERR=61)" stays whole), else where the row is full.
std::vector<std::string> WrapToCells(std::string_view text, int cells);

// Prints `text` shortened to `cells` and padded with blanks to exactly `cells`, so that
// printing the field again covers all of what it showed before.
void PrintInField(std::string_view text, int cells);

}  // namespace bittiler
