#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/yes_no_prompt.h"
#include "files/clipped_paste.h"
#include "files/command_guard.h"
#include "files/file_commands.h"
#include "files/picture_choice.h"
#include "formats/palette_file.h"
#include "formats/picture_formats.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/encoding.h"
#include "platform/fitted_text.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "platform/util_files.h"

namespace bittiler {
namespace {

constexpr int kMessageRow = 10;
constexpr int kMessageColumn = 8;
// The message stays on the blue panel left of the picture, and its clear covers all of it.
constexpr int kMessageCells = 41;
constexpr int kErrorRow = 12;
constexpr int kErrorColour = 6;

void ShowMessage(Msg message) {
  Locate(kMessageRow, kMessageColumn);
  PrintText(Tr(message));
  Pause(kDeleteMessagePause);
  Locate(kMessageRow, kMessageColumn);
  PrintBlanks(MessageCells(message));
}

void ShowUnreadable(const RunTimeError& error) {
  const std::string message = ErrorMessage(error.code());
  Beep();
  SetTextColour(kErrorColour);
  Locate(kErrorRow, kMessageColumn);
  PrintText(ShortenFromLeft(message, kMessageCells));
  SetTextColour(7);
  WaitForAcknowledgement();
  Locate(kErrorRow, kMessageColumn);
  PrintBlanks(kMessageCells);
}

}  // namespace

void DeleteCommand() {
  ImageBuffers& buffers = Buffers();
  BackToMainScreen guard;
  const std::string path = ChoosePictureFile("*.GRA", Msg::SelectDelete);
  if (path.empty()) return;
  SetTextColour(5);
  FillBox(0, 0, 640, 400, 5);
  FillBox(4, 4, 396, 396, 1);
  FillBox(400, 4, 636, 396, 0);
  Locate(kMessageRow, kMessageColumn);
  // The picture's palette file goes with it: left alone it would colour a later picture of
  // the same name.
  const bool with_palette = PaletteFileBeside(path);
  const Msg ask = with_palette ? Msg::DeleteAskWithPalette : Msg::DeleteAsk;
  const int room = kMessageCells - ShiftJisLength(TrWith(ask, ""));
  PrintText(TrWith(ask, ShortenFromLeft(path, room)), LineEnd::NewLine);
  SetTextColour(7);
  Mouse::MouseTextMode(false);
  try {
    LoadPicture(path, buffers.PictureImage);
    // Whatever size the block is, it stays on the right panel.
    PasteClipped(kPreviewX, kPreviewY, buffers.PictureImage, 636 - kPreviewX + 1,
                 396 - kPreviewY + 1, PasteMode::Xor);
  } catch (const RunTimeError& error) {
    // A damaged picture is what one most wants to delete: say why it shows nothing, then ask.
    ShowUnreadable(error);
  }
  Mouse::MouseTextMode(false);
  const bool yes = AskYesNo(PanelAim::AimedPress);
  Locate(kMessageRow, kMessageColumn);
  PrintBlanks(kMessageCells);
  if (yes) {
    Util::DeleteFile(path);
    if (with_palette) Util::DeleteFile(PaletteFileName(path));
    ShowMessage(Msg::DeleteDone);
  } else {
    ShowMessage(Msg::DeleteKept);
  }
  SetPages(1, 1);
}

}  // namespace bittiler
