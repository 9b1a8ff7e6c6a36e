// What one pass of the main loop does with what it met: a close, a drop, a key, a press. The
// order of presses, keys and strokes is decided here alone, from plain facts, so that each case
// can be read and tested in a table; the main loop gathers the facts and runs the handler.
#pragma once

#include "core/main_screen.h"

namespace bittiler {

// What the pass takes first.
enum class PassEvent {
  Close,         // the window was asked to close: the Quit command
  Drop,          // files were dropped: loaded as the load command loads
  KeyOnly,       // no button is down: a waiting key, and the stroke ends
  KeyThenPress,  // a new press: a key typed before it acts first, then the press
  Press,         // a press already seen: keys wait for its release
};

struct PassFacts {
  bool close_requested = false;
  bool file_dropped = false;
  ButtonCode buttons = ButtonCode::None;
  bool press_seen = false;  // the press under the buttons was handled on an earlier pass
};

PassEvent ClassifyPass(const PassFacts& facts);

// What Ctrl or Shift held at a new press make of it.
enum class Modifier { None, Pick, Swatch, Line };

struct ModifierFacts {
  ButtonCode buttons = ButtonCode::None;
  bool ctrl = false;
  bool shift = false;
  bool can_pick = false;   // the pointer is on the canvas or the picture
  bool on_swatch = false;  // inside a palette swatch
  bool pen_chosen = false;
  bool pen_paints = false;
};

// Ctrl+left on the canvas or the picture picks its colour; Shift+left inside a swatch opens the
// palette editor; Shift with either button where the pen paints draws a line from the last
// painted cell (with another tool, Shift belongs to the tool). Anything else is a plain press.
Modifier ModifierOf(const ModifierFacts& facts);

// Where the pointer is, for a press.
enum class PointerPlace { PaletteColumn, MenuBox, MenuColumn, Elsewhere };

// What the pass does with the buttons down.
enum class PressAction {
  WaitForRelease,  // a press a command, a tool or a colour pick took: it acts on nothing until
                   // let go
  ModifierClick,   // a Ctrl or Shift click (see Modifier)
  Erase,           // the right button: the plain pen in colour 0
  ToolPress,       // a tool other than the pen: its press runs to the release
  BothButtons,     // end at once, or ask when unsaved
  PickColour,      // the palette: the pen colour
  Paint,           // the pen of the drawing mode
  RunBoxCommand,   // a menu box's command, once per press
  WaitOnBox,       // the box's command ran for this press: wait for the release or a move
  Nothing,         // the menu column outside its boxes
};

struct PressFacts {
  ButtonCode buttons = ButtonCode::None;
  bool taken_press = false;  // made while a command ran, or the rest of a Ctrl+click pick
  bool new_press = false;    // the first pass of this press
  Modifier modifier = Modifier::None;
  PointerPlace place = PointerPlace::Elsewhere;
  bool pen_chosen = false;
  bool box_ran_for_press = false;
};

PressAction ClassifyPress(const PressFacts& facts);

}  // namespace bittiler
