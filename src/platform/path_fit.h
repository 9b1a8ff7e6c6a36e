// Paths and names shown in a field of the text layer: a host path is long (drive A: is the
// file-system root), so what does not fit is cut from the left, keeping the file name and the
// drive, with "…" where the cut is.
#pragma once

#include <string>
#include <string_view>

namespace bittiler {

// `path` (UTF-8, DOS form such as "A:\home\me\pics\CAT16.GRA") in at most `cells` text cells.
// Prefers to cut at a "\"; a name longer than the field keeps its end.
std::string FitPathFromLeft(std::string_view path, int cells);

}  // namespace bittiler
