/*
 * Takes the user out of the program. The question about unsaved changes comes first, then the
 * recovery copy is discarded, and last the farewell card is drawn and ProgramEnd thrown.
 */
#include "exit/exit_command.h"

#include "assets/program_pictures.h"
#include "core/editor_state.h"
#include "core/recovery.h"
#include "core/unsaved_warning.h"
#include "exit/mascot.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/run_time_error.h"
#include "platform/text.h"

namespace bittiler {

void ExitCommand() {
  if (Editor().ChangeCount != 0) {
    int answer = 0;
    AskDiscardUnsaved("おわりに", answer);
    if (answer != 1) return;
  }
  // Has to come before ShowFarewell, which leaves by an exception, so nothing placed after that
  // call would run.
  DiscardRecoveryCopy();
  ShowFarewell();
}

void ShowFarewell() {
  ClearScreen();
  FillBox(0, 0, 640, 400, 6);
  // Starts 4 pixels further in, which leaves a border of colour 6.
  FillBox(4, 4, 636, 396, 8);
  Locate(10, 22);
  SetTextColour(5);
  PrintText("Thank You ");
  SetTextColour(6);
  PrintText("バイバイ ");
  SetTextColour(4);
  PrintText("さよなら ");
  SetTextColour(3);
  PrintText("また使ってねー ", LineEnd::NewLine);
  SetTextColour(2);
  Locate(12, 7);
  for (int i = 0; i < 17; ++i) PrintText("^Q^ ");
  SetTextColour(7);
  Locate(18, 20);
  PrintText("ご意見、ご感想などお知らせいただけると喜びます (^_^)", LineEnd::NewLine);
  Locate(20, 20);
  PrintText(kContactLines[0], LineEnd::NewLine);
  Locate(21, 20);
  PrintText(kContactLines[1], LineEnd::NewLine);
  PictureBuffer& image = Buffers().SampleImage;
  assets::LoadProgramPicture(kMascotFile, image);
  MascotState& m = Mascot();
  // Only a mascot that has not run yet is put at its home position; otherwise it starts from where
  // it was left.
  if (m.MascotRuns == 0) {
    m.MascotX = kMascotHomeX;
    m.MascotY = kMascotHomeY;
  }
  PasteBlock(m.MascotX, m.MascotY, image, PasteMode::Xor);
  BounceMascot();
  ResetPalette();
  throw ProgramEnd{0};
}

}  // namespace bittiler
