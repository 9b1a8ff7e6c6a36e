#include "core/error_display.h"

#include <string>

#include "core/main_screen.h"
#include "core/screen_layout.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/encoding.h"
#include "platform/fitted_text.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

// The message area beside the menu: three rows from the row marker strip to the colour marker
// strip, clear of the canvas and the palette.
constexpr int kMessageRow = 14;
constexpr int kLastMessageRow = 16;
constexpr int kMessageColumn = 51;
constexpr int kMessageCells = kColourMarkerStrip.left / kCellWidth - kMessageColumn + 1;
constexpr int kMessageColour = 4;
constexpr int kHintColour = 3;

}  // namespace

std::uint16_t WaitForAcknowledgement() {
  while (TakeKey() != 0) {
  }
  const std::uint32_t presses = PressCount();
  Mouse::MouseShow();
  IdlePoll poll;
  int y = 0, x = 0;
  bool left = false, right = false;
  std::uint16_t key = 0;
  for (;;) {
    poll.Next();
    Mouse::MouseState(y, x, left, right);
    key = TakeKey();
    if (key != 0 || PressCount() != presses || QuitRequested()) break;
  }
  WaitForRelease();
  Mouse::MouseHide();
  return key;
}

namespace {

// `more`: after the file's name, how many more there are.
void ShowError(const RunTimeError& error, std::string_view more) {
  Mouse::MouseHide();
  // A dialog may have been open on page 0 with the text-cell pointer.
  if (Mouse::InTextMode()) {
    ClearText();
    Mouse::MouseTextMode(false);
  }
  SetPages(1, 1);
  Mouse::MouseConfine(kWholeScreen.top, kWholeScreen.left, kWholeScreen.bottom, kWholeScreen.right);
  // The labels stay while the message does, so the program never looks stopped.
  DrawMenuText();
  Beep();
  // The message wraps within the area; below it the file it concerns, then how to go on, as
  // far as the area's rows reach.
  int row = kMessageRow;
  const auto print_row = [&row](std::string_view text, int colour) {
    if (row > kLastMessageRow) return;
    SetTextColour(colour);
    Locate(row++, kMessageColumn);
    PrintText(text);
  };
  for (const std::string& line : WrapToCells(ErrorMessage(error.code()), kMessageCells)) {
    print_row(line, kMessageColour);
  }
  const std::string& path = error.subject().dos_path;
  if (!path.empty()) {
    print_row(ShortenFromLeft(path, kMessageCells - ShiftJisLength(more)) + std::string(more), 7);
  }
  print_row(Tr(Msg::ErrorGoOnHint), kHintColour);
  SetTextColour(7);
  WaitForAcknowledgement();
  for (int shown = kMessageRow; shown < row; ++shown) {
    Locate(shown, kMessageColumn);
    PrintBlanks(kMessageCells);
  }
  DrawMenuText();
}

}  // namespace

void ShowRunTimeError(const RunTimeError& error) {
  ReportToHost(error);
  ShowError(error, "");
}

void ShowRunTimeErrors(std::span<const RunTimeError> errors) {
  if (errors.empty()) return;
  for (const RunTimeError& error : errors) ReportToHost(error);
  ShowError(errors.front(), errors.size() == 1
                                ? ""
                                : TrWith(Msg::ErrorMoreFiles, std::to_string(errors.size() - 1)));
}

}  // namespace bittiler
