#include <filesystem>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/error_display.h"
#include "files/file_commands.h"
#include "files/palette_beside.h"
#include "formats/picture_formats.h"
#include "platform/drives.h"
#include "platform/input_pump.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

// Drive A: is the file-system root, so every host file has a DOS path there.
std::string DosPathOnDriveA(const std::filesystem::path& host_path) {
  return drives::DosPathOf(0, host_path.parent_path()) + host_path.filename().string();
}

}  // namespace

void LoadDroppedFile(const std::filesystem::path& host_path) {
  // What a window system hands over that names no file here (a web address, say).
  if (!host_path.is_absolute()) {
    RunTimeError refused(ErrorCode::FileNotFound);
    refused.SetSubject({"load", host_path, host_path.string(), "not a file on this computer"});
    throw refused;
  }
  const std::string dos_path = DosPathOnDriveA(host_path);
  // Read first: a file that cannot be loaded must not cost the user the question.
  PictureBuffer picture{};
  const PaletteBeside palette = PaletteOfPictureFile(dos_path, LoadPicture(dos_path, picture));
  ReplacePicture(picture, dos_path, palette);
}

bool LoadDroppedFiles() {
  bool asked = false;
  std::vector<RunTimeError> refused;
  while (const auto dropped = TakeDroppedFile()) {
    // Keys typed to a question are the question's; without one, they wait their turn.
    asked = asked || Editor().ChangeCount != 0;
    try {
      LoadDroppedFile(*dropped);
    } catch (const RunTimeError& error) {
      refused.push_back(error);
    } catch (const InputInterrupted&) {
      // The window is to close: the close request is answered first.
      break;
    }
  }
  ShowRunTimeErrors(refused);
  return asked;
}

}  // namespace bittiler
