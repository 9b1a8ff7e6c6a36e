// The main screen: palette column, canvas, menu boxes and labels, and the click wait that every
// screen of the editor shares.
#pragma once

#include <string>

#include "platform/host.h"

namespace bittiler {

enum class ButtonCode { None = 0, Right = 1, Left = 2, Both = 3 };

void BuildMainScreen(int colour, int last_colour);
// The grid, the outlines, the menu boxes and the markers drawn again in the colours chosen for
// them, over where they stand.
void DrawMainScreenLines();
void DrawMenuText();
void PickColour(int& colour);
// The pen colour becomes `picked`, shown in the pen swatch and marked in the palette, as a click
// in the palette does.
void TakePenColour(int& colour, int picked);
enum class ClickWake {
  ButtonOrClose,
  ButtonCloseOrDrop,
  ButtonCloseDropOrKey,
  ButtonCloseDropKeyOrMove,
};
// Shows the pointer, waits until a button is down (not for its release), the window is asked to
// close or, where asked for, a file is dropped on it, a key waits in the key buffer or the
// pointer moves (a button code of none), and hides the pointer again. The position goes to PointerX
// and PointerY.
ButtonCode WaitClick(ClickWake wake = ClickWake::ButtonOrClose);
// Whether the pointer had moved when the last click wait ended.
bool ClickWaitEndedByMove();
// What a command did with the pointer is no move for the next click wait: it moves from where
// the pointer is now.
void ForgetPointerReading();
// Waits until both buttons are up, so that a press that answered one screen does not act on
// the next.
void WaitForRelease();
// Where and when a click that ended a screen was let go.
struct ClickMark {
  int x = 0;
  int y = 0;
  Micros released = 0;
};
// The second click of a double click whose first click was `first` belongs to that click: a
// left press near it within the double-click time is waited out, any other press is left for
// the caller.
void LetSecondClickPass(const ClickMark& first);
// The file-name line: the saved name with the size digits, else the loaded path.
std::string FileNameLine();
// Prints the file-name line afresh over whatever it showed before.
void DrawFileNameLine();
void DrawColourMarker(int colour);
// Back to program start for the click wait.
void ResetClickWait();

}  // namespace bittiler
