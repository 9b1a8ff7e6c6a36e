#include "core/error_display.h"

#include <algorithm>
#include <string>

#include "core/main_screen.h"
#include "core/screen_layout.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/encoding.h"
#include "platform/fitted_text.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

constexpr int kMessageRow = 14;
constexpr int kMessageColumn = 51;
constexpr int kMessageColour = 4;
// Below the message: the file it concerns, then how to go on.
constexpr int kSubjectRow = 15;
constexpr int kHintRow = 16;
// Up to the palette's marker strip: the last text column whose cells end before it.
constexpr int kDetailCells = kColourMarkerStrip.left / kCellWidth - kMessageColumn + 1;
constexpr int kHintColour = 3;

}  // namespace

void WaitForAcknowledgement() {
  while (TakeKey() != 0) {
  }
  const std::uint32_t presses = PressCount();
  Mouse::MouseShow();
  IdlePoll poll;
  int y = 0, x = 0;
  bool left = false, right = false;
  for (;;) {
    poll.Next();
    Mouse::MouseState(y, x, left, right);
    if (TakeKey() != 0 || PressCount() != presses || QuitRequested()) break;
  }
  WaitForRelease();
  Mouse::MouseHide();
}

void ShowRunTimeError(const RunTimeError& error) {
  Mouse::MouseHide();
  // A dialog may have been open on page 0 with the text-cell pointer.
  if (TheMachine().pointer.text_cursor) {
    ClearText();
    Mouse::MouseTextMode(false);
  }
  SetPages(1, 1);
  Mouse::MouseConfine(kWholeScreen.top, kWholeScreen.left, kWholeScreen.bottom, kWholeScreen.right);
  // The labels stay while the message does, so the program never looks stopped.
  DrawMenuText();
  TheHost().ReportProblem(EnglishDescription(error));
  Beep();
  const std::string message = ErrorMessage(error.code());
  const int width = ShiftJisLength(message);
  // The long messages would wrap from the prompt column; they move left onto the canvas instead.
  const int column = std::min(kMessageColumn, kTextColumns + 1 - width);
  SetTextColour(kMessageColour);
  Locate(kMessageRow, column);
  PrintText(message);
  const std::string subject = ShortenFromLeft(error.subject().dos_path, kDetailCells);
  SetTextColour(7);
  Locate(kSubjectRow, kMessageColumn);
  PrintText(subject);
  SetTextColour(kHintColour);
  Locate(kHintRow, kMessageColumn);
  PrintText(Tr(Msg::ErrorGoOnHint));
  SetTextColour(7);
  WaitForAcknowledgement();
  Locate(kMessageRow, column);
  PrintBlanks(width);
  Locate(kSubjectRow, kMessageColumn);
  PrintBlanks(ShiftJisLength(subject));
  Locate(kHintRow, kMessageColumn);
  PrintBlanks(ShiftJisLength(Tr(Msg::ErrorGoOnHint)));
  DrawMenuText();
}

}  // namespace bittiler
