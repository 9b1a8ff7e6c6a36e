/*
 * Loads the picture named at program start into the shared PictureImage buffer and words a failed
 * load in two ways. ReadStartPicture catches the run-time error and keeps its code in the result,
 * so a caller looks at `failure` before using the rest. StartFailureLine and ShowStartFailure both
 * take that result, the first for a line with the host path, the second for the text screen.
 */
#include "program/start_picture.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/editor_state.h"
#include "files/palette_beside.h"
#include "formats/picture_formats.h"
#include "platform/drives.h"
#include "platform/fitted_text.h"
#include "platform/image_block.h"
#include "platform/text.h"

namespace bittiler {
namespace {

constexpr int kFailureRow = 17;
constexpr int kFailureColumn = 10;
constexpr int kFailureWidth = 80 - kFailureColumn;
constexpr int kFailureColour = 4;

const char* EnglishReason(ErrorCode code) {
  switch (code) {
    case ErrorCode::FileNotFound:
      return "no such file";
    case ErrorCode::PathNotFound:
      return "no such folder";
    case ErrorCode::PathAccess:
      return "permission denied, or not a plain file";
    case ErrorCode::BadFileMode:
      return "not a picture file, or a damaged one";
    case ErrorCode::DiskNotReady:
    case ErrorCode::DeviceUnavailable:
      return "input/output error";
    default:
      return "cannot be read";
  }
}

}  // namespace

StartPicture ReadStartPicture(const std::string& host_path) {
  namespace fs = std::filesystem;
  StartPicture picture;
  // Joining with an absolute host_path drops the current directory.
  const fs::path absolute =
      (drives::CurrentHostDirectory(0) / fs::path(host_path)).lexically_normal();
  picture.host_path = absolute.string();
  picture.dos_path = drives::DosPathOf(0, absolute.parent_path()) + absolute.filename().string();
  PictureBuffer& image = Buffers().PictureImage;
  try {
    // A path ending in a slash, or "." itself, has no file name left after normalising.
    if (absolute.filename().empty()) throw RunTimeError(ErrorCode::FileNotFound);
    picture.palette = PaletteOfPictureFile(picture.dos_path, LoadPicture(picture.dos_path, image));
  } catch (const RunTimeError& error) {
    // The size stays 0 here.
    picture.failure = error.code();
    return picture;
  }
  // The longer edge decides: a 20 x 10 picture gets size 32.
  const int edge = std::max(BlockWidth(image), BlockHeight(image));
  picture.size = edge <= 16 ? 16 : edge <= 32 ? 32 : 64;
  return picture;
}

std::string StartFailureLine(const StartPicture& picture) {
  return "bittiler: cannot open " + picture.host_path + ": " +
         EnglishReason(picture.failure.value_or(ErrorCode::FileNotFound));
}

void ShowStartFailure(const StartPicture& picture) {
  SetTextColour(kFailureColour);
  Locate(kFailureRow, kFailureColumn);
  PrintText(ShortenFromLeft(picture.dos_path, kFailureWidth));
  Locate(kFailureRow + 1, kFailureColumn);
  PrintText(ErrorMessage(picture.failure.value_or(ErrorCode::FileNotFound)));
  SetTextColour(7);
}

}  // namespace bittiler
