// The main screen: palette column, canvas, menu boxes and labels, and the click wait that every
// screen of the editor shares.
#pragma once

#include <string>

namespace bittiler {

enum class ButtonCode { None = 0, Right = 1, Left = 2, Both = 3 };

void BuildMainScreen(int colour, int last_colour);
void DrawMenuText();
void PickColour(int& colour);
// Shows the pointer, waits until a button is down (not for its release) and hides it again.
// The position goes to PointerX and PointerY.
ButtonCode WaitClick();
// Waits until both buttons are up, so that a press that answered one screen does not act on
// the next.
void WaitForRelease();
// The file-name line: the saved name with the size digits, else the loaded path.
std::string FileNameLine();
// Prints the file-name line afresh over whatever it showed before.
void DrawFileNameLine();
void DrawColourMarker(int colour);
// Back to program start for the click wait.
void ResetClickWait();

}  // namespace bittiler
