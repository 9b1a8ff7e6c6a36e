#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "files/file_commands.h"
#include "formats/picture_file.h"
#include "formats/png_picture.h"
#include "platform/drives.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Drive A: is the file-system root, so every host file has a DOS path there.
std::string DosPathOnDriveA(const std::filesystem::path& host_path) {
  return drives::DosPathOf(0, host_path.parent_path()) + host_path.filename().string();
}

}  // namespace

void LoadDroppedFile(const std::filesystem::path& host_path) {
  const std::string dos_path = DosPathOnDriveA(host_path);
  // Read first: a file that cannot be loaded must not cost the user the question.
  PictureBuffer picture{};
  const std::string extension = LowerExtension(host_path);
  if (extension == ".gra") {
    LoadPicture(dos_path, picture);
#ifndef __EMSCRIPTEN__
    // The browser build has no PNG reader; there the page imports PNGs and drops no paths.
  } else if (extension == ".png") {
    LoadPngPicture(dos_path, picture);
#endif
  } else {
    RunTimeError refused(ErrorCode::BadFileMode);
    refused.SetSubject({"load", host_path, dos_path, "neither a picture file (.GRA) nor a PNG"});
    throw refused;
  }
  ReplacePicture(picture, dos_path);
}

}  // namespace bittiler
