// The picture named on the command line: read before the first screen, so its size can be
// edited at once, or its failure shown on the title screen above the size selection.
#pragma once

#include <optional>
#include <string>

#include "formats/palette_file.h"
#include "platform/run_time_error.h"

namespace bittiler {

struct StartPicture {
  std::string host_path;  // absolute, for messages
  std::string dos_path;   // as the file-name line shows it
  std::optional<ErrorCode> failure;
  int size = 0;  // the editing size that holds it: 16, 32 or 64
  PaletteBeside palette;
};

// Reads the file into PictureImage, and the palette file beside it; `host_path` is relative to the
// current directory.
StartPicture ReadStartPicture(const std::string& host_path);
// "bittiler: cannot open /home/u/x.GRA: not a picture file" for standard error.
std::string StartFailureLine(const StartPicture& picture);
// The file name and the error message on the title screen, where the size selection leaves them.
void ShowStartFailure(const StartPicture& picture);

}  // namespace bittiler
